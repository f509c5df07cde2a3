#pragma once

#include "engine/ui/label.h"

/// A number or word that leaps from a fighter and is gone.
class DamageText : public Component {
public:
    explicit DamageText(Label& label) : damtext(label) {}

    void SetText(std::string msg);
    void SetText(std::string msg, Color color);

    Ref<Label> damtext;
    float UpIndex = 1.4f, Dir = 0;

private:
    void Frame() override;
};
