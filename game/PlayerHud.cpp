/*
 * Makes two green views, health at the top left and spells at the top centre, each captioned with
 * the tag that the hero's view events carry.
 */
#include "PlayerHud.h"

#include "ViewObject.h"
#include "objectTypes.h"

PlayerHud::PlayerHud() : hpView(new ViewObject), spellsView(nullptr)
{
    hpView->setLocation(ViewLocation::TopLeft);
    hpView->setCaption(HP_TAG);
    hpView->setColor(Color::Green);

    spellsView = new ViewObject;
    spellsView->setLocation(ViewLocation::TopCenter);
    spellsView->setCaption(SPELLS_TAG);
    spellsView->setColor(Color::Green);
}
