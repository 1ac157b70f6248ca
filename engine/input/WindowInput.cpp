/*
 * Hands over whatever the input manager reads from its window.
 */
#include "WindowInput.h"

#include "InputManager.h"

InputRecord WindowInput::gather()
{
    return InputManager::getInstance().gatherFromWindow();
}
