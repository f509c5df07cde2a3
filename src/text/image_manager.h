#pragma once

#include "engine/graphics/picture.h"
#include "engine/scene/component.h"

/// The icons of relics, stats and currencies. An index of -1 is "no item".
class ImageManager : public Singleton<ImageManager> {
public:
    static constexpr int kCoin = 0, kGem = 1;

    Picture NullImage;

    Picture GetEquipImage(int index) const { return Icon("EquipLobby/", index); }
    /// The icon of the type that a relic kind belongs to.
    Picture GetEquipType(int index) const { return Icon("EquipType/", index < 0 ? index : index / 4); }
    Picture GetStateImage(int index) const { return Icon("StateImage/", index); }
    Picture GetETCImage(int index) const { return Icon("ETCImage/", index); }

private:
    void Created() override { Register("ImageManager"); }
    Picture Icon(std::string_view folder, int index) const {
        return index < 0 ? NullImage : Picture::Find(folder, index);
    }
};
