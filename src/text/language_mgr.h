#pragma once

#include <string>

#include "text/catalogue.h"
#include "text/msg.h"

/// The device's language, asked for anew on every call.
Language GetMyLanguage();

/// A message in the device's language.
std::string GetMsg(Msg message);
std::string GetMsg(int iIndex);
