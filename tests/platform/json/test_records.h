/*
 * Each record pairs fields that carry defaults with a VisitFields template, which hands a visitor
 * every JSON key together with its field. Because the visitor is a template parameter, one list
 * can serve both reading and writing.
 */
#pragma once
// Record types that use every kind of field the JSON records support, shared by the JSON tests.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/json/json_records.h"

namespace json_test {

// The gap before 7 tells an enumerator's value apart from its position.
enum class Kind { A, B, C = 7 };
enum class Tiny : std::uint8_t { Zero, One };

struct Sub {
    int x = 1;
    float y = 2.5f;
    friend bool operator==(const Sub&, const Sub&) = default;
};

// The record is not const, so a visitor can store into its fields. The order of calls sets the key
// order in written text.
template <class V>
void VisitFields(V& v, Sub& s) {
    v("x", s.x);
    v("y", s.y);
}

struct Monster {
    int id = 0;
    float Hp = 10;
    std::string name = "nameless";
    std::vector<int> drops{1, 2};
    Kind kind = Kind::B;
    std::vector<std::string> names;
    // Differs from Sub's own 1 and 2.5, so tests can tell which default survived.
    Sub sub{5, 6.0f};
    std::vector<Sub> subs;
    bool boss = false;
    std::int64_t gold = 0;
    double weight = 1.5;
    std::vector<std::vector<int>> grid;
    std::map<std::string, int> stats;
    std::map<int, Sub> byLevel;
    Tiny tiny = Tiny::One;
    std::vector<bool> flags;
    std::vector<Kind> kinds;
    friend bool operator==(const Monster&, const Monster&) = default;
};

// A new field must be listed here as well, and set in FullMonster, or the round trips will not
// cover it.
template <class V>
void VisitFields(V& v, Monster& m) {
    v("id", m.id);
    v("Hp", m.Hp);
    v("name", m.name);
    v("drops", m.drops);
    v("kind", m.kind);
    v("names", m.names);
    v("sub", m.sub);
    v("subs", m.subs);
    v("boss", m.boss);
    v("gold", m.gold);
    v("weight", m.weight);
    v("grid", m.grid);
    v("stats", m.stats);
    v("byLevel", m.byLevel);
    v("tiny", m.tiny);
    v("flags", m.flags);
    v("kinds", m.kinds);
}

// A record that contains itself, as a tree of waypoints would.
struct Tree {
    int value = 0;
    // std::vector may be declared with a type that is still incomplete, which a plain Tree member
    // may not.
    std::vector<Tree> children;
    friend bool operator==(const Tree&, const Tree&) = default;
};

template <class V>
void VisitFields(V& v, Tree& t) {
    v("value", t.value);
    v("children", t.children);
}

// A monster with every field away from its default.
inline Monster FullMonster(int id) {
    Monster m;
    m.id = id;
    m.Hp = 0.1f * static_cast<float>(id);
    m.name = "Grub \"the\" \\ Gnawer\n";
    m.drops = {7, -3, 2147483647};
    m.kind = Kind::C;
    m.names = {"a", "", "\xC3\xA9t\xC3\xA9"};
    m.sub = {-4, 1e-7f};
    m.subs = {{1, 2}, {3, 3.4e38f}};
    m.boss = true;
    m.gold = 9007199254740993LL;
    m.weight = 0.1;
    m.grid = {{1, 2}, {}, {3}};
    m.stats = {{"str", 5}, {"dex", -1}};
    // The entry under 10 keeps Sub's defaults.
    m.byLevel = {{-2, {9, 0.5f}}, {10, {}}};
    m.tiny = Tiny::Zero;
    m.flags = {true, false, true};
    m.kinds = {Kind::A, Kind::C};
    return m;
}

}  // namespace json_test
