#pragma once

// The type strings by which receivers recognise each kind of event.
inline constexpr const char* STEP_EVENT = "vp::step";
inline constexpr const char* COLLISION_EVENT = "vp::collision";
inline constexpr const char* OUT_EVENT = "vp::out";
inline constexpr const char* KEYBOARD_EVENT = "vp::keyboard";
inline constexpr const char* MOUSE_EVENT = "vp::mouse";
inline constexpr const char* VIEW_EVENT = "vp::view";
inline constexpr const char* BUTTON_EVENT = "vp::button";
inline constexpr const char* POWERUP_EVENT = "vp::PU";
