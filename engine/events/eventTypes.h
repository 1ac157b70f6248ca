#pragma once

/// \file
/// The type strings by which receivers recognise each kind of event.

/// Sent to every object once per step.
inline constexpr const char* STEP_EVENT = "vp::step";
/// Sent to both objects of a collision.
inline constexpr const char* COLLISION_EVENT = "vp::collision";
/// Sent to an object that left the world.
inline constexpr const char* OUT_EVENT = "vp::out";
/// A key pressed, released or held.
inline constexpr const char* KEYBOARD_EVENT = "vp::keyboard";
/// A mouse click, held button or pointer move.
inline constexpr const char* MOUSE_EVENT = "vp::mouse";
/// Changes screen-anchored displays.
inline constexpr const char* VIEW_EVENT = "vp::view";
/// A floor button pressed.
inline constexpr const char* BUTTON_EVENT = "vp::button";
/// A power-up taken.
inline constexpr const char* POWERUP_EVENT = "vp::PU";
