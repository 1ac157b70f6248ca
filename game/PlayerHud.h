#pragma once

class ViewObject;

/// Creates the hero's "HP" and "Spells Left" displays; the world owns them once made.
class PlayerHud
{
public:
    PlayerHud();

    ViewObject* getHpView() const { return hpView; }
    ViewObject* getSpellsView() const { return spellsView; }

private:
    ViewObject* hpView;
    ViewObject* spellsView;
};
