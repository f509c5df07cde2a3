#pragma once

#include "lobby/shops/hero_shop.h"
#include "scenes/kit/shell.h"

/// What the lobby's builders share. The shops and the online windows are built first, each filling in its own
/// windows; the square is built last, with the buttons that open them.
struct LobbyParts {
    kit::Shell shell;

    /// What the back key closes, in this order: the first shown of `upper_windows`, else the first of `windows`.
    std::vector<Ref<Node>> upper_windows, windows;
    /// While one of these is shown, the back key does nothing.
    std::vector<Ref<Node>> back_key_holders;

    /// Each of these opens by being shown.
    Ref<Node> hero_shop, currency_shop, package_shop, relics, boxes, item_upgrade, stat_roll, trophy_book, coupon;
    /// The score registration window, which the lobby's start shows when there is a score or no name.
    Ref<Node> server_sender;

    /// A row at the top left, 72 high, for the ranking and coupon buttons and the offline marker.
    Ref<Node> online_row;
    /// Redraws the hero who stands in the square.
    std::function<void()> on_hero_changed;
    /// Dresses every figure of the lobby hero, the square's too: add a look to it.
    Ref<CharacterSelect> hero_look;

    /// The square's own: the options window, the energy meter's refill button, the energy shop, the chapter
    /// choice's windows and the start's windows.
    Ref<Node> options, energy_button, energy_shop, chapters, events, event_buy, continue_prompt, give_up_prompt,
        idle_reward, clear_reward, review, play_loading, hard_mode;
};

/// A look that builds the hero anew in place of `figure`, a hero built onto its own node.
std::function<void(int hero)> HeroLook(Node& figure);

void BuildShops(LobbyParts& lobby);
void BuildEquipment(LobbyParts& lobby);
void BuildOnline(LobbyParts& lobby);
