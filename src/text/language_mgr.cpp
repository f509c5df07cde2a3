/*
 * Texts come from the catalogue by the platform's current language, and the components here write
 * them into the label of their node once, at creation, so a later language change leaves a filled
 * label as it is.
 */
#include "text/language_mgr.h"

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "platform/services.h"

Language GetMyLanguage() { return LanguageOf(platform::Get().app.Language()); }

std::string GetMsg(Msg message) { return GetMsg(static_cast<int>(message)); }

std::string GetMsg(int iIndex) { return std::string(Message(GetMyLanguage(), iIndex)); }

void LanguageMgr::Created() {
    Register("LanguageMgr", "not Single ");
    // Japanese and Chinese replace the face; the other languages, Russian included, keep the
    // Korean default.
    if (GetMyLanguage() == Language::Japanese) BaseFont = font::Face::Japanese;
    if (GetMyLanguage() == Language::Chinese) BaseFont = font::Face::TraditionalChinese;
    font::Use(BaseFont);
}

void LanguaageSetAddtext::Created() { Ref(node().Get<Label>())->text = GetMsg(index) + msgText; }

void TransUserNameText::Created() {
    if (GetMyLanguage() == Language::Russian) Ref(node().Get<Label>())->text = "Перевод: команда Ten Doors";
}
