#include "text/language_mgr.h"

#include "platform/services.h"

Language GetMyLanguage() { return LanguageOf(platform::Get().app.Language()); }

std::string GetMsg(Msg message) { return GetMsg(static_cast<int>(message)); }

std::string GetMsg(int iIndex) { return std::string(Message(GetMyLanguage(), iIndex)); }
