/*
 * Connects the back key to the windows of the fight. `BuildBackKey` builds the options window,
 * walks the managers, windows and dialogs for the components that the key handles through fields
 * of their own, then sorts the remaining windows into two lists. It must run after those layers
 * are filled, since it sees only what they hold at that moment.
 */
#include "fight/hud/in_game_key_option_active.h"
#include "fight/hud/result_window.h"
#include "fight/hud/resurrection_win.h"
#include "fight/items/event_windows.h"
#include "fight/items/item_manager.h"
#include "fight/items/roulette.h"
#include "scenes/fight/items.h"
#include "scenes/kit/options.h"
#include "text/msg_printer.h"

namespace {

/// Every node at and below `root`.
template <class Visit>
void Walk(Node& root, Visit&& visit) {
    visit(root);
    for (Node* child : root.Children()) Walk(*child, visit);
}

bool Holds(const std::vector<Ref<Node>>& windows, const Node& window) {
    return std::ranges::any_of(windows, [&](const Ref<Node>& held) { return held.Get() == &window; });
}

}  // namespace

void BuildBackKey(const kit::Shell& shell, Node& options) {
    auto& key = shell.managers.Add<InGameKeyOptionActive>();
    const kit::Options built = kit::OptionsWindow(shell, options, shell.hud.Find("controls"));
    Node& options_window = built.window;
    key.OptionWindo = options_window;
    key.Covers = shell.covers;
    if (Node* messages = shell.scene.canvas.Find("messages")) key.Message = Ref(messages->Get<MsgPrinter>())->MsgObj;
    for (Node* layer : {&shell.managers, &shell.windows, &shell.dialogs}) {
        // This walk must come before the sorting below, which reads `ItemWindow` and
        // `ShopWindowArray` to leave those windows out.
        Walk(*layer, [&](Node& node) {
            if (auto* revive = node.Get<ResurrectionWin>()) key.Resurrection = *revive;
            if (auto* items = node.Get<ItemManager>()) key.ItemWindow = items->WindowObj;
            if (auto* panels = node.Get<StateFreeWindow>()) key.ShopWindowArray = panels->WindowArray;
            if (auto* wheel = node.Get<Roulette>(); wheel && wheel->spin_guard) {
                key.NoRunWindowArray.emplace_back(wheel->spin_guard);
            }
        });
    }
    // The result is never closed, and the rest close in the order they were built, those that open over the others
    // first.
    for (auto [layer, closed] : {std::pair{&shell.dialogs, &key.DialogArray}, {&shell.windows, &key.WindowArray}}) {
        for (Node* window : layer->Children()) {
            // The options, revive, item and shop windows already have their own fields on the key,
            // so listing them here would enter them twice. The result has no field and is left out
            // altogether.
            const bool special = window == &options_window || window->Get<ResultWindow>() ||
                                 window->Get<ResurrectionWin>() || key.ItemWindow.Get() == window ||
                                 Holds(key.ShopWindowArray, *window);
            if (!special) closed->emplace_back(*window);
        }
    }
    // The reset question lies over the options, which lie over every other window.
    key.DialogArray.insert(key.DialogArray.begin(), Ref(built.question));
}
