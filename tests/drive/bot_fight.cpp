#include <algorithm>
#include <set>

#include "drive/bot.h"
#include "drive/driver.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout.h"
#include "fight/combat/health.h"
#include "fight/combat/layers.h"
#include "fight/hero/player.h"
#include "fight/stage/stage_manager.h"
#include "text/language_mgr.h"

namespace {

/// How often the player looks at the screen and decides, in game seconds.
constexpr float kGlance = 0.1f;
/// Within this distance a monster is worth attacking while walking up to it.
constexpr float kAttackRange = 0.7f;
constexpr int kReviveGems = 30;
/// About how high above the hero's feet its hand holds a weapon, and how far below a body a blow still reaches it.
constexpr float kHandHeight = 0.13f, kAimMargin = 0.05f;
/// How far from a monster's body the hero stops to strike it.
constexpr float kEdgeReach = 0.06f;
/// How far aside of a monster in the air the hero jumps at it.
constexpr float kAside = 0.17f;
/// The share of its hit points at which the hero trades half of them for an item, and how many of the hardest blows
/// seen so far the half must be worth: in the last chapters, once their harder monsters have struck, it is not.
constexpr float kHealthyShare = 0.9f, kSafeBlows = 10;
/// The foods, best first: hit points, armour, a heal while it is needed, damage, dodge, critical rate and damage.
constexpr int kFoodsByWorth[] = {1, 5, 0, 2, 6, 4, 3};
constexpr int kHealingFood = 0;

/// Nodes that the player has seen to. They are kept by reference, not by address, so that a node made where a
/// forgotten one lay is new to the player, however the memory happens to be reused.
class Remembered {
public:
    bool Contains(const Node& node) const {
        return std::ranges::any_of(nodes_, [&](const Ref<const Node>& kept) { return kept.Get() == &node; });
    }
    /// False when the node was remembered already.
    bool Insert(const Node& node) {
        if (Contains(node)) return false;
        nodes_.emplace_back(node);
        return true;
    }
    void Clear() { nodes_.clear(); }

private:
    std::vector<Ref<const Node>> nodes_;
};

/// What the player remembers of one fight across turns, however short they are.
struct Memory {
    Ref<Node> fight;  ///< The canvas of the fight remembered; empty once it is gone.
    Remembered visited, acted;
    bool doubled = false;
    float hit_points = 0;    ///< As the hero's bar showed them at the last glance.
    float hardest_blow = 0;  ///< The most that the bar lost between two glances.
};

/// A player who watches the screen and acts through the controls alone: fingers on the buttons, and taps on windows.
class FightPlayer {
public:
    FightPlayer(Driver& driver, Memory& memory)
        : driver_(driver), memory_(memory), visited_(memory.visited), acted_(memory.acted), doubled_(memory.doubled) {
        if (!memory.fight || memory.fight.Get() != &driver.scene().canvas) memory = {driver.scene().canvas};
    }
    ~FightPlayer() { LetGo(); }

    float Play(float seconds) {
        return bot::Glances(driver_, seconds, kGlance, [this] { Decide(); });
    }

private:
    void Decide() {
        WatchHealth();
        if (driver_.Shows("ad")) return LetGo();                                       // The card plays out by itself.
        if (driver_.CanTap("purchase-cancel")) return driver_.Tap("purchase-cancel");  // Nothing is bought with money.
        if (driver_.CanTap("trophy-tap")) return driver_.Tap("trophy-tap");
        if (driver_.CanTap("message-close")) return driver_.Tap("message-close");  // Read, such as "Not enough Stars".
        if (driver_.Shows("result")) return LeaveResult();
        if (driver_.Shows("revive")) return Revive();
        if (CloseWindows()) return;
        if (driver_.Shows("tutorial-marker")) return FollowTutorial();
        Fight();
    }

    // Windows.

    void LeaveResult() {
        LetGo();
        if (!doubled_ && driver_.CanTap("result-double")) {
            doubled_ = true;
            return driver_.Tap("result-double");
        }
        if (driver_.CanTap("result-lobby")) driver_.Tap("result-lobby");
    }

    void Revive() {
        LetGo();
        if (driver_.GetInt("Gem") >= kReviveGems) return driver_.Tap("revive-gems");
        if (driver_.CanTap("revive-ad")) return driver_.Tap("revive-ad");
        driver_.Tap("revive-give-up");
    }

    /// Takes one offer of any window that opens (an item, a purchase, a spin of the wheel), and then closes it.
    /// True when it did anything.
    bool CloseWindows() {
        Node* window = OpenWindow();
        if (!window) {
            acted_.Clear();
            return false;
        }
        LetGo();
        const bool shop = window->name == "food-shop" || window->name == "star-shop";
        if (shop && (window->name == "food-shop" ? BuyFood() : BuyItem(*window))) return true;
        if (!shop && acted_.Insert(*window) && (window->name != "bargain" || Healthy())) {
            for (Node* button : driver_.Buttons()) {
                if (Below(*button, *window) && Worth(button->name)) {
                    driver_.Tap(Path(*button));
                    if (const Health* health = Hero()) memory_.hit_points = health->Hp;  // A price, not a blow.
                    return true;
                }
            }
        }
        for (const std::string way : {"/close", "/leave", "/no"}) {
            if (driver_.CanTap(window->name + way)) {
                driver_.Tap(window->name + way);
                return true;
            }
        }
        return true;  // Something is under way, such as the wheel's spin; look again later.
    }

    /// Whether half the hit points are worth an item: only when they will soon be back, and while the monsters' blows
    /// are small beside them.
    bool Healthy() const {
        const Health* health = Hero();
        return health && health->Hp >= kHealthyShare * health->MaxHp &&
               health->Hp / 2 >= kSafeBlows * memory_.hardest_blow;
    }

    static const Health* Hero() { return Player::current ? Player::current->PlayerHealth.Get() : nullptr; }

    /// Follows the hero's bar, as a player does, and remembers the hardest blow it has taken.
    void WatchHealth() {
        const Health* health = Hero();
        if (!health) return;
        memory_.hardest_blow = std::max(memory_.hardest_blow, memory_.hit_points - health->Hp);
        memory_.hit_points = health->Hp;
    }

    /// Buys the best food that the stars shown pay for, a serving a glance. False when none is worth it.
    bool BuyFood() {
        const int stars = Number("food-shop/stars-left");
        const Health* health = Hero();
        for (const int food : kFoodsByWorth) {
            const std::string offer = "food-" + std::to_string(food);
            if (!driver_.CanTap(offer) || driver_.Text(offer + "/food-name").starts_with("Lv.Max")) continue;
            if (food == kHealingFood && (!health || health->Hp > health->MaxHp / 2)) continue;
            if (Number(offer + "/price") > stars) continue;
            driver_.Tap(offer);
            return true;
        }
        return false;
    }

    /// Buys an item that the stars shown pay for, one a glance, leaving the weapons: the hero keeps its own.
    /// False when none is left.
    bool BuyItem(Node& shop) {
        const int stars = Number("star-shop/stars-left");
        for (Node* button : driver_.Buttons()) {
            const bool offer = button->name.starts_with("offer") && Below(*button, shop);
            if (!offer || button->Find("sold-out")->Shown()) continue;
            const std::string stats = button->Find("offer-stats")->Get<Label>()->PlainText();
            const int price = std::atoi(button->Find("price")->Get<Label>()->PlainText().c_str());
            if (price > stars || stats.starts_with(GetMsg(Msg::WeaponDamage))) continue;
            driver_.Tap(*button);
            return true;
        }
        return false;
    }

    int Number(const std::string& label) { return std::atoi(driver_.Text(label).c_str()); }

    /// The buttons that take what a window offers: a weapon into a slot, a gift, a spin.
    static bool Worth(const std::string& name) {
        for (const char* offer : {"equip-1", "take", "spin"}) {
            if (name.starts_with(offer)) return true;
        }
        return false;
    }

    /// The topmost window that is open, if any. The result and the revive are dealt with before this.
    Node* OpenWindow() const {
        for (const char* layer : {"dialogs", "windows"}) {
            Node* windows = driver_.scene().canvas.Find(layer);
            if (!windows) continue;
            const auto children = windows->Children();
            const auto shown = std::ranges::find_if(children.rbegin(), children.rend(), &Node::Shown);
            if (shown != children.rend()) return *shown;
        }
        return nullptr;
    }

    static bool Below(const Node& node, const Node& ancestor) {
        for (const Node* above = &node; above; above = above->Parent()) {
            if (above == &ancestor) return true;
        }
        return false;
    }
    static std::string Path(const Node& node) {
        return node.Parent() ? node.Parent()->name + "/" + node.name : node.name;
    }

    // The lesson: press the button that the marker rings.

    void FollowTutorial() {
        LetGo();
        const Node* target = driver_.Find("tutorial-marker/target");
        if (!target) return;
        const Vec2 ringed = CanvasBox(*target).Centre();
        const char* nearest = nullptr;
        float best = 1e9f;
        for (const char* control : {"left", "right", "jump", "attack", "swap"}) {
            const Node* button = driver_.Find("controls/" + std::string(control));
            if (!button || !driver_.CanTap("controls/" + std::string(control))) continue;
            const float distance = (CanvasBox(*button).Centre() - ringed).Length();
            if (distance < best) best = distance, nearest = control;
        }
        if (nearest) driver_.Tap(std::string("controls/") + nearest);
    }

    // The fight.

    void Fight() {
        // The hero is put together during the first frames of the scene.
        if (!Player::current || !Player::current->ParTrans || !StageManager::current) return;
        const float hero = Player::current->ParTrans->WorldPosition().x;
        if (const Node* monster = Nearest(Monsters(), hero)) {
            // Read before any control is touched, since a touch lets the game go on a frame.
            const float gap = monster->WorldPosition().x - hero, bottom = Body(*monster).y;
            const bool close = std::abs(gap) < kAttackRange;
            // A monster whose body is above the hand is fought from a jump, with the blow saved for when the hand
            // comes up to the body: a full gauge stays full while attack is let go. The jump is made from a little
            // aside, so that the hero's head does not bump into it.
            const bool above = bottom > kHandHeight;
            const bool under = above && std::abs(gap) < kAside && !Player::current->IsJump;
            const float reach = (Body(*monster).w + HeroBody().w) / 2 + kEdgeReach;
            Walk(under ? -gap : std::abs(gap) > reach ? gap : 0);
            Face(gap);
            const float hand = Player::current->ParTrans->WorldPosition().y + kHandHeight;
            if (!Player::current->IsJump && above && close && !under) TapIfShown("controls/jump");
            Hold("attack", close && (!above || hand >= bottom - kAimMargin));
            return;
        }
        Hold("attack", false);
        if (const Node* goal = Nearest(Goals(), hero)) {
            const float gap = goal->WorldPosition().x - hero;
            if (std::abs(gap) < 0.05f) visited_.Insert(*goal);
            return Walk(gap);
        }
        Walk(0);
    }

    static Rect HeroBody() { return Player::current->PlayerHealth->node().Get<Collider>()->Bounds(); }

    /// Where a monster can be hit: its hit box, or the monster itself while it has none.
    static Rect Body(const Node& monster) {
        const Node* box = monster.Find("hit-box");
        const Collider* collider = box ? box->Get<Collider>() : nullptr;
        return collider ? collider->Bounds() : Rect::Around(monster.WorldPosition(), {});
    }

    std::vector<const Node*> Monsters() const {
        std::vector<const Node*> found;
        for (const auto& monster : StageManager::current->MonsterList) {
            if (monster && monster->Shown() && !monster->Doomed()) found.push_back(monster.Get());
        }
        return found;
    }

    /// Pickups and rest-room objects not yet visited, and then the door.
    std::vector<const Node*> Goals() {
        std::vector<const Node*> found;
        for (const auto& pickup : driver_.scene().Tagged(tags::kPickup)) {
            if (pickup->name != "door" && !visited_.Contains(*pickup)) found.push_back(pickup.Get());
        }
        if (found.empty()) {
            if (const Node* door = driver_.scene().world.Find("door")) found.push_back(door);
        }
        return found;
    }

    static const Node* Nearest(const std::vector<const Node*>& nodes, float x) {
        const Node* best = nullptr;
        for (const Node* node : nodes) {
            if (!best || std::abs(node->WorldPosition().x - x) < std::abs(best->WorldPosition().x - x)) best = node;
        }
        return best;
    }

    void Walk(float direction) {
        Hold("left", direction < 0);
        Hold("right", direction > 0);
    }

    /// Turns towards a monster close by with a short tap, which walks a step that way.
    void Face(float gap) {
        const bool facing_right = Player::current->node().scale.x > 0;
        if (held_.contains("left") || held_.contains("right") || (gap > 0) == facing_right) return;
        TapIfShown(gap > 0 ? "controls/right" : "controls/left");
    }

    /// A tap on a control that a window may have covered since the player looked.
    void TapIfShown(const std::string& control) {
        if (driver_.CanTap(control)) driver_.Tap(control);
    }

    void Hold(const std::string& control, bool on) {
        const std::string name = "controls/" + control;
        if (on == held_.contains(control)) return;
        if (on && driver_.CanTap(name)) {
            driver_.Press(name);
            held_.insert(control);
        } else if (!on) {
            driver_.Release(name);
            held_.erase(control);
        }
    }

    void LetGo() {
        for (const std::string& control : std::set(held_)) Hold(control, false);
    }

    Driver& driver_;
    Memory& memory_;
    std::set<std::string> held_;
    Remembered &visited_, &acted_;
    bool& doubled_;
};

}  // namespace

float bot::PlayFight(Driver& driver, float seconds) {
    static Memory memory;
    return FightPlayer(driver, memory).Play(seconds);
}
