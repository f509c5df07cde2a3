#pragma once

#include <string>

#include "engine/graphics/picture.h"
#include "engine/scene/component.h"

inline constexpr int kTrophyCount = 34;

/// What is shown of each trophy. Any other index has no picture and empty texts.
class TrophyDataInfo : public Component {
public:
    static Picture GetImage(int index);
    static std::string GetTrophyName(int index);
    /// The description.
    static std::string GetContant(int index);
    static std::string GetCondition(int index);
};
