#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "common/sound_manager.h"
#include "drive/driver.h"
#include "engine/ui/label.h"

/// The real lobby, with a name already registered so that nothing asks for one, played through taps.
struct LobbyTest : testing::Test {
    using Saved = std::initializer_list<std::pair<std::string, long long>>;

    Driver game;

    /// Stores the values, loads the lobby and opens the window behind a button of the square.
    void Enter(Saved saved = {}, const std::string& way = {}) {
        game.Set("ID", "Tester");
        game.Set("TrophyData", (1ll << 34) - 1);  // No trophy pops up over the windows.
        for (const auto& [key, value] : saved) game.Set(key, value);
        game.Load("Lobby");
        // The opening cover lifts.
        game.WaitUntil([&] { return !game.Shows("opening"); }, 3);
        if (!way.empty()) Open(way);
    }
    void Open(const std::string& way) {
        game.Tap(way);
        game.Wait(0.3f);
    }

    /// A label's text with its colour tags.
    std::string Raw(const std::string& name) {
        Node* node = game.Find(name);
        if (!node || !node->Get<Label>()) ADD_FAILURE() << "no label " << name;
        return node && node->Get<Label>() ? node->Get<Label>()->text : "";
    }
    bool Red(const std::string& name) { return Raw(name).find("<color=red>") != std::string::npos; }

    /// What the pop-up says, closing it; empty when it is not up.
    std::string PopUp() {
        if (!game.Shows("message-text")) return "";
        std::string text = game.Text("message-text");
        game.Tap("message-close");
        return text;
    }
    long long Int(const std::string& key) { return game.GetInt(key); }

    /// The clip of the effect that played last.
    static std::string LastSound() {
        const auto& voices = SoundManager::current->EffectPlayer;
        const std::size_t last = (SoundManager::current->PlayIndex + voices.size() - 1) % voices.size();
        return voices[last].LastClip();
    }
    static std::string Clip(Sfx effect) { return SoundManager::SoundClipArray[static_cast<std::size_t>(effect)]; }
};
