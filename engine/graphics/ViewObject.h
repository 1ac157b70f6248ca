#pragma once

#include "Color.h"
#include "Object.h"

#include <string>

/// The nine places on screen where a ViewObject can stand.
enum class ViewLocation : int
{
    TopLeft = 0,
    TopCenter,
    TopRight,
    CenterLeft,
    CenterCenter,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

/// A labelled number anchored to the screen, optionally framed, changed by view events
/// whose tag equals its caption. Its position is relative to the view's corner. It is drawn
/// wherever it stands, even with its box outside the view. For text on the screen without a
/// caption and number, see DisplayManager::drawScreenString().
class ViewObject : public Object
{
public:
    /// Type "ViewObject", Intangible, altitude 4, empty caption, value 0, border on, White,
    /// at TopCenter: (40, 1) in the 80 by 24 view.
    ViewObject();

    /// Handles view events (0, acted on or not); -1 for every other event.
    int eventHandler(const Event* event) override;
    /// Draws " caption value" centred on its place; bordered, with a trailing space, in a rectangle
    /// whose inside it blanks first. Always 0.
    int draw() override;

    /// Places the object at the location in the current view and remembers it.
    void setLocation(ViewLocation newLocation);
    /// Where in the view the object stands.
    ViewLocation getLocation() const { return location; }
    /// Sets the border; a change re-places the object.
    void setBorder(bool newBorder);
    /// Whether a rectangle is drawn around it.
    bool hasBorder() const { return border; }
    /// Sets the caption shown before the value.
    void setCaption(std::string newCaption);
    /// The caption shown before the value.
    std::string getCaption() const { return caption; }
    /// Sets the value shown.
    void setValue(int newValue) { value = newValue; }
    /// The value shown.
    int getValue() const { return value; }
    /// Sets the colour it is drawn in.
    void setColor(Color newColor) { color = newColor; }
    /// The colour it is drawn in.
    Color getColor() const { return color; }

private:
    std::string caption;
    int value = 0;
    // Off until the constructor turns it on, which places the object for its border
    bool border = false;
    Color color = Color::White;
    ViewLocation location = ViewLocation::TopCenter;
};
