#pragma once

#include "scenes/kit/shell.h"

/// The panels by their place in `StateFreeWindow::WindowArray`.
enum class EventPanel { Gift, Spring, Bargain, Wheel, Stars };

void BuildEventPanels(const kit::Shell& shell);
