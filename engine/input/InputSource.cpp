#include "InputSource.h"

// Defined here so the interface's type information lives in one object file
InputSource::~InputSource() = default;
