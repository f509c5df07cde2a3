#pragma once

#include <string>

#include "engine/graphics/font.h"
#include "engine/scene/component.h"
#include "text/catalogue.h"
#include "text/msg.h"

/// The device's language, asked for anew on every call.
Language GetMyLanguage();

/// A message in the device's language.
std::string GetMsg(Msg message);
std::string GetMsg(int iIndex);

/// Chooses the cut of the font that every label of its scene is set in.
class LanguageMgr : public Singleton<LanguageMgr> {
public:
    font::Face BaseFont = font::Face::Korean;

private:
    void Created() override;
};

/// Fills the label of its node with a message, and a suffix, when it is created.
class LanguaageSetAddtext : public Component {
public:
    LanguaageSetAddtext(Msg index, std::string msgText) : index(index), msgText(std::move(msgText)) {}

private:
    void Created() override;

    Msg index;
    std::string msgText;
};

/// Fills the label of its node with a message when it is created.
class LanguaageSettext : public LanguaageSetAddtext {
public:
    explicit LanguaageSettext(Msg index) : LanguaageSetAddtext(index, "") {}
};

/// Credits the Russian translation in the label of its node.
class TransUserNameText : public Component {
    void Created() override;
};
