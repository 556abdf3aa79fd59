#pragma once
// One spoken line and the dialogues of the table, as the dialogue files write them:
//
//   {"dialogs": [{"id": 7, "Msgs": [{"npcName": "Brann", "iconName": "Brann", "msg": "...",
//                                     "isplayer": false}]}]}
//
// A line's head picture is the sprite "Dialog/" + iconName; "Hero" marks a line the hero says even
// when `isplayer` is left out.

#include <string>
#include <vector>

namespace kaltor {

inline constexpr const char* kHeroIconName = "Hero";

struct DialogMsg {
    std::string npcName;
    std::string iconName = kHeroIconName;
    std::string msg = "...";
    bool isplayer = false;

    // Drawn at the hero, with his head.
    bool SpokenByHero() const { return isplayer || iconName == kHeroIconName; }
};

template <class V>
void VisitFields(V& v, DialogMsg& m) {
    v("npcName", m.npcName);
    v("iconName", m.iconName);
    v("msg", m.msg);
    v("isplayer", m.isplayer);
}

// An id no dialogue of a file can have: the mark of a record that names none.
inline constexpr int kNoDialogId = -2147483647 - 1;

struct Dialogs {
    int id = kNoDialogId;
    std::vector<DialogMsg> Msgs;
};

template <class V>
void VisitFields(V& v, Dialogs& d) {
    v("id", d.id);
    v("Msgs", d.Msgs);
}

struct DialogFile {
    std::vector<Dialogs> dialogs;
};

template <class V>
void VisitFields(V& v, DialogFile& f) {
    v("dialogs", f.dialogs);
}

}  // namespace kaltor
