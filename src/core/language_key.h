#pragma once
// The keys of the localised text table (content/Data/Language.json). The comment on a member says
// what its text is for, so a screen or a template picks its key here; the texts themselves are data
// of the table. Member names and values are the table's own and stay as they are: records and
// templates store the values.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor {

enum class LanguageKey : int {
    // Main screen, its menu and the hub.
    主页_0 = 0,    // main screen: bag button
    主页_1 = 1,    // main screen: skill button
    主页_2 = 2,    // main screen: settings button
    主页_3 = 3,    // main screen: shop button
    主页_4 = 4,    // main screen: level caption
    主页_5 = 5,    // main screen: coin counter caption
    主页_6 = 6,    // main screen: gem counter caption
    主页_7 = 7,    // bottom menu item 0
    主页_8 = 8,    // bottom menu item 1
    主页_9 = 9,    // bottom menu item 2 (selected at start)
    主页_10 = 10,  // bottom menu item 3
    主页_11 = 11,  // bottom menu item 4
    主页_12 = 12,  // task widget: caption
    主页_13 = 13,  // task widget: claim button
    主页_14 = 14,  // task widget: task done
    主页_15 = 15,  // double-experience button: caption
    主页_16 = 16,  // double-experience button: offer
    主页_17 = 17,  // offline-earning characters: caption
    主页_18 = 18,  // home gift offer: title
    主页_19 = 19,  // home gift offer: message
    主页_20 = 20,  // home gift offer: video button
    主页_21 = 21,  // home gift offer: cancel button
    主页_22 = 22,  // settings: music switch
    主页_23 = 23,  // settings: sound switch
    主页_24 = 24,  // settings: vibration switch
    主页_25 = 25,  // revive screen: title
    主页_26 = 26,  // revive screen: go-home button
    主页_27 = 27,  // revive screen: countdown caption
    主页_28 = 28,  // character name: skills (28 + NPCType Skill_All)
    主页_29 = 29,  // character name: NPCType Skill_Range
    主页_30 = 30,  // character name: NPCType Skill_Crit
    主页_31 = 31,  // character name: NPCType Skill_AttackSpeed
    主页_32 = 32,  // character name: talents (NPCType Random_Skill)
    主页_33 = 33,  // character name: NPCType Test_Equipment
    主页_34 = 34,  // character name: NPCType TestSetting
    主页_35 = 35,  // character name: roulette (NPCType Gift)
    主页_36 = 36,  // character name: treasure boxes (NPCType Box)
    主页_37 = 37,  // character name: NPCType Shop
    主页_38 = 38,  // character name: composing (NPCType Compose)
    主页_39 = 39,  // pause screen: title
    主页_40 = 40,  // pause screen: continue button
    主页_41 = 41,  // pet screen: title
    主页_42 = 42,  // loading screen: caption
    主页_43 = 43,  // any screen: close button
    主页_44 = 44,  // a locked feature
    主页_45 = 45,  // main screen: new item pop-up
    主页_46 = 46,  // map: caption
    主页_47 = 47,  // map: the hub (room 0)
    主页_48 = 48,  // map: caption of a numbered room
    主页_49 = 49,  // talent screen help, split at the two '&': title & text & highlighted text
    主页_50 =
        50,  // talent screen help, split at the three '&': (not shown) & highlighted & text & highlighted
    主页_51 = 51,  // locked character label, after "Lv." and the level

    // Task texts (a task's `taskDes`); the widget adds the progress itself.
    任务_0 = 52,   // TaskType 0: kill monsters
    任务_1 = 53,   // TaskType 1: kill a given monster
    任务_2 = 54,   // TaskType 2: level up
    任务_3 = 55,   // TaskType 3: upgrade a skill
    任务_4 = 56,   // TaskType 4: upgrade equipment
    任务_5 = 57,   // TaskType 5: compose equipment
    任务_6 = 58,   // TaskType 6: open a box
    任务_7 = 59,   // TaskType 7: spin the roulette
    任务_8 = 60,   // TaskType 8: draw a talent
    任务_9 = 61,   // TaskType 1 aimed at a boss
    任务_10 = 62,  // TaskType 1 aimed at an elite

    商店免费金币 = 63,  // shop: free coins for a video
    箱子领取 = 64,      // chest screen: claim button
    箱子取消 = 65,      // chest screen: cancel button
    增加格子 = 66,      // bag screen: buy six more slots
    金币不足 = 67,      // toast: not enough coins
    解锁成功 = 68,      // toast: a room was unlocked
    原地复活 = 69,      // revive screen: revive where fallen
    背包空间不足 = 70,  // toast: the bag is full
    分解获得 = 71,      // split screen: what a split yields

    // Screens over the main one.
    游戏界面_0 = 100,   // bag screen: title
    游戏界面_1 = 101,   // details screen: equip button
    游戏界面_2 = 102,   // details screen: take-off button
    游戏界面_3 = 103,   // details screen: upgrade button
    游戏界面_4 = 104,   // details screen: split button
    游戏界面_5 = 105,   // bag screen: compose button
    游戏界面_6 = 106,   // details screen: materials caption
    游戏界面_7 = 107,   // details screen: main attributes caption
    游戏界面_8 = 108,   // details screen: extra attributes caption
    游戏界面_9 = 109,   // details screen: the item's skill caption
    游戏界面_10 = 110,  // material screen: compound button
    游戏界面_11 = 111,  // material screen: OK button
    游戏界面_12 = 112,  // slot chooser: left
    游戏界面_13 = 113,  // slot chooser: right
    游戏界面_14 = 114,  // slot chooser: question
    游戏界面_15 = 115,  // compose screen: hint
    游戏界面_16 = 116,  // compose screen: refund caption
    游戏界面_17 = 117,  // split screen: hint
    游戏界面_18 = 118,  // split screen: preview caption
    游戏界面_19 = 119,  // shop: title
    游戏界面_20 = 120,  // shop: free experience for a video
    游戏界面_21 = 121,  // shop: free uses left today
    游戏界面_22 = 122,  // box screen: title
    游戏界面_23 = 123,  // box screen: small box
    游戏界面_24 = 124,  // box screen: middle box
    游戏界面_25 = 125,  // box screen: middle boxes left to a sure purple item; the number goes at the '&'
    游戏界面_26 = 126,  // box screen: big box
    游戏界面_27 = 127,  // box screen: what the big box holds
    游戏界面_28 = 128,  // box screen: open button
    游戏界面_29 = 129,  // chest screen: title
    游戏界面_30 = 130,  // chest screen: message for a boss chest
    游戏界面_31 = 131,  // chest screen: second line of every message
    游戏界面_32 = 132,  // chest screen: message for a monster chest

    评价标题 = 133,  // rating request: title
    评价文字 = 134,  // rating request: text

    // Attribute names (an attribute record's `nameID`), by AttributeType value, except 属性_27:
    // the screens show it as the pet level requirement before "：16", so the attribute Boss伤害 takes
    // its name from 技能_38.
    属性_0 = 200,
    属性_1 = 201,
    属性_2 = 202,
    属性_3 = 203,
    属性_4 = 204,
    属性_5 = 205,
    属性_6 = 206,
    属性_7 = 207,
    属性_8 = 208,
    属性_9 = 209,
    属性_10 = 210,
    属性_11 = 211,
    属性_12 = 212,
    属性_13 = 213,
    属性_14 = 214,
    属性_15 = 215,
    属性_16 = 216,
    属性_17 = 217,
    属性_18 = 218,
    属性_19 = 219,
    属性_20 = 220,
    属性_21 = 221,
    属性_22 = 222,
    属性_23 = 223,
    属性_24 = 224,
    属性_25 = 225,
    属性_26 = 226,
    属性_27 = 227,
    属性_28 = 228,
    属性_29 = 229,

    // Skill and talent names: 300 + Skilltype; the three after the last Skilltype are screen captions.
    技能_0 = 300,
    技能_1 = 301,
    技能_2 = 302,
    技能_3 = 303,
    技能_4 = 304,
    技能_5 = 305,
    技能_6 = 306,
    技能_7 = 307,
    技能_8 = 308,
    技能_9 = 309,
    技能_10 = 310,
    技能_11 = 311,
    技能_12 = 312,
    技能_13 = 313,
    技能_14 = 314,
    技能_15 = 315,
    技能_16 = 316,
    技能_17 = 317,
    技能_18 = 318,
    技能_19 = 319,
    技能_20 = 320,
    技能_21 = 321,
    技能_22 = 322,
    技能_23 = 323,
    技能_24 = 324,
    技能_25 = 325,
    技能_26 = 326,
    技能_27 = 327,
    技能_28 = 328,
    技能_29 = 329,
    技能_30 = 330,
    技能_31 = 331,
    技能_32 = 332,
    技能_33 = 333,
    技能_34 = 334,
    技能_35 = 335,
    技能_36 = 336,
    技能_37 = 337,
    技能_38 = 338,
    技能_39 = 339,
    技能_40 = 340,
    技能_41 = 341,
    技能_42 = 342,
    技能_43 = 343,
    技能_44 = 344,  // skill screen: title
    技能_45 = 345,  // talent screen: title
    技能_46 = 346,  // skill screen: level-up button

    // Skill and talent descriptions: 400 + Skilltype, shown whole (no "&").
    技能说明_0 = 400,
    技能说明_1 = 401,
    技能说明_2 = 402,
    技能说明_3 = 403,
    技能说明_4 = 404,
    技能说明_5 = 405,
    技能说明_6 = 406,
    技能说明_7 = 407,
    技能说明_8 = 408,
    技能说明_9 = 409,
    技能说明_10 = 410,
    技能说明_11 = 411,
    技能说明_12 = 412,
    技能说明_13 = 413,
    技能说明_14 = 414,
    技能说明_15 = 415,
    技能说明_16 = 416,
    技能说明_17 = 417,
    技能说明_18 = 418,
    技能说明_19 = 419,
    技能说明_20 = 420,
    技能说明_21 = 421,
    技能说明_22 = 422,
    技能说明_23 = 423,
    技能说明_24 = 424,
    技能说明_25 = 425,
    技能说明_26 = 426,
    技能说明_27 = 427,
    技能说明_28 = 428,
    技能说明_29 = 429,
    技能说明_30 = 430,
    技能说明_31 = 431,
    技能说明_32 = 432,
    技能说明_33 = 433,
    技能说明_34 = 434,
    技能说明_35 = 435,
    技能说明_36 = 436,
    技能说明_37 = 437,
    技能说明_38 = 438,
    技能说明_39 = 439,
    技能说明_40 = 440,
    技能说明_41 = 441,
    技能说明_42 = 442,
    技能说明_43 = 443,

    // The screens the game builds in code: the consent dialog and its two agreement pages, the
    // login error, the exit confirm, the loading screen's version line and the banner of a fallen
    // hero. The agreement pages take their titles from the links that open them.
    隐私_0 = 500,  // consent dialog: title
    隐私_1 = 501,  // consent dialog: what agreeing means
    隐私_2 = 502,  // consent dialog: the user agreement's link, and its page's title
    隐私_3 = 503,  // consent dialog: the privacy policy's link, and its page's title
    隐私_4 = 504,  // consent dialog: decline button
    隐私_5 = 505,  // consent dialog: agree button
    隐私_6 = 506,  // user agreement page: the agreement
    隐私_7 = 507,  // privacy policy page: the policy
    登录_0 = 510,  // login error: what went wrong and what to do
    登录_1 = 511,  // login error: retry button
    退出_0 = 520,  // exit confirm: question
    退出_1 = 521,  // exit confirm: stay button
    退出_2 = 522,  // exit confirm: leave button
    战败_0 = 530,  // fallen hero's banner: title
    战败_1 = 531,  // fallen hero's banner: the seconds until home go at the '&'
    版本号 = 540,  // loading screen: version line; the version goes at the '&'

    // Sponsored break (the desktop's rewarded video).
    广告_0 = 550,  // sponsored break: title
    广告_1 = 551,  // sponsored break: the seconds until the reward go at the '&'
    广告_2 = 552,  // sponsored break: close button before the reward (skip)
    广告_3 = 553,  // sponsored break: close button after the reward (claim)
    广告_4 = 554,  // sponsored break: the reward is earned
    广告_5 = 555,  // sponsored break: tips, one drawn per break (555 to 559)
    广告_6 = 556,
    广告_7 = 557,
    广告_8 = 558,
    广告_9 = 559,

    图鉴_0 = 600,  // encyclopedia: title

    // Skill screen.
    技能面板_0 = 640,  // skill screen: toast, too few gems for the next level
    技能面板_1 = 641,  // skill screen: lock cover; the level that unlocks goes at the '&'
    技能面板_2 = 642,  // skill screen: toast for a locked skill; the level that unlocks goes at the '&'
    技能面板_3 = 643,  // skill screen: toast for a skill at its top level

    // Talent screen.
    天赋_0 = 660,  // talent screen: toast, too few talent stones; the price goes at the '&'
    天赋_1 = 661,  // talent screen: price caption of the draw button
    天赋_2 = 662,  // talent screen: result view title
    天赋_3 = 663,  // talent screen: result view confirm button
    天赋_4 = 664,  // talent slot: a talent at its top level
    天赋_5 = 665,  // toast of a draw whose screen closed before it landed; the talent goes at the '&'
    天赋_6 = 666,  // talent screen: how to read a talent's bonus

    排行_0 = 700,  // ranking: title

    // Roulette screen (720 to 725).
    转盘_0 = 720,  // roulette: coin spin button
    转盘_1 = 721,  // roulette: result view title
    转盘_2 = 722,  // roulette: result view confirm button
    转盘_3 = 723,  // roulette: the upgrade sector's label
    转盘_4 = 724,  // toast of a roll whose screen closed mid-spin; the item goes at the '&'
    转盘_5 = 725,  // roulette: price caption on the wheel's hub

    // Task chain: one task text each (740 to 751).
    任务文本_0 = 740,   // task: kill three monsters
    任务文本_1 = 741,   // task: upgrade a skill
    任务文本_2 = 742,   // task: defeat the orc chief of the first room
    任务文本_3 = 743,   // task: gain two levels
    任务文本_4 = 744,   // task: defeat twenty monsters
    任务文本_5 = 745,   // task: open a treasure box
    任务文本_6 = 746,   // task: upgrade a piece of equipment
    任务文本_7 = 747,   // task: compose equipment
    任务文本_8 = 748,   // task: spin the roulette
    任务文本_9 = 749,   // task: draw a talent
    任务文本_10 = 750,  // task: defeat the black knight of the second room
    任务文本_11 = 751,  // task: defeat fifty monsters

    // Roulette.
    抽奖_0 = 800,  // roulette: title
    抽奖_1 = 801,  // roulette: free spin for a video
    抽奖_2 = 802,  // roulette: how the upgrade sector works

    // Shop offers.
    商店_0 = 900,  // shop: coins for gems
    商店_1 = 901,  // shop: experience for gems
    商店_2 = 902,  // shop: buy button
    商店_3 = 903,  // shop: video button
    商店_4 = 904,  // shop: too few gems

    // Equipment quality names: 905 + EquipmentQuality; 7 and up name the qualities beyond black.
    装备品质_0 = 905,
    装备品质_1 = 906,
    装备品质_2 = 907,
    装备品质_3 = 908,
    装备品质_4 = 909,
    装备品质_5 = 910,
    装备品质_6 = 911,
    装备品质_7 = 912,
    装备品质_8 = 913,
    装备品质_9 = 914,
    装备品质_10 = 915,

    // Talent draw.
    技能抽取_0 = 1000,  // talent screen: draw caption
    技能抽取_1 = 1001,  // talent screen: draw button
    技能抽取_2 = 1002,  // talent screen: stones held caption
    技能抽取_3 = 1003,  // talent screen: every talent is at its top

    end = 1004,  // end marker; it has no text
};

namespace language_key_detail {

// The members as runs of consecutive values: a numbered run is `name` + "_" + (value - first).
struct KeyRun {
    int first;
    int count;
    std::string_view name;
    bool numbered;
};

inline constexpr std::array<KeyRun, 33> kRuns = {{
    {0, 52, "主页", true},          {52, 11, "任务", true},      {63, 1, "商店免费金币", false},
    {64, 1, "箱子领取", false},     {65, 1, "箱子取消", false},  {66, 1, "增加格子", false},
    {67, 1, "金币不足", false},     {68, 1, "解锁成功", false},  {69, 1, "原地复活", false},
    {70, 1, "背包空间不足", false}, {71, 1, "分解获得", false},  {100, 33, "游戏界面", true},
    {133, 1, "评价标题", false},    {134, 1, "评价文字", false}, {200, 30, "属性", true},
    {300, 47, "技能", true},        {400, 44, "技能说明", true}, {500, 8, "隐私", true},
    {510, 2, "登录", true},         {520, 3, "退出", true},      {530, 2, "战败", true},
    {540, 1, "版本号", false},      {550, 10, "广告", true},     {600, 1, "图鉴_0", false},
    {640, 4, "技能面板", true},     {660, 7, "天赋", true},      {700, 1, "排行_0", false},
    {720, 6, "转盘", true},         {740, 12, "任务文本", true}, {800, 3, "抽奖", true},
    {900, 5, "商店", true},         {905, 11, "装备品质", true}, {1000, 4, "技能抽取", true},
}};

// Ties the runs to the enumeration: the first and last member of every run.
static_assert(
    static_cast<int>(LanguageKey::主页_51) == 51 && static_cast<int>(LanguageKey::任务_0) == 52 &&
    static_cast<int>(LanguageKey::任务_10) == 62 && static_cast<int>(LanguageKey::商店免费金币) == 63 &&
    static_cast<int>(LanguageKey::分解获得) == 71 && static_cast<int>(LanguageKey::游戏界面_0) == 100 &&
    static_cast<int>(LanguageKey::游戏界面_32) == 132 && static_cast<int>(LanguageKey::评价文字) == 134 &&
    static_cast<int>(LanguageKey::属性_29) == 229 && static_cast<int>(LanguageKey::技能_46) == 346 &&
    static_cast<int>(LanguageKey::技能说明_43) == 443 && static_cast<int>(LanguageKey::隐私_0) == 500 &&
    static_cast<int>(LanguageKey::隐私_7) == 507 && static_cast<int>(LanguageKey::登录_1) == 511 &&
    static_cast<int>(LanguageKey::退出_2) == 522 && static_cast<int>(LanguageKey::战败_1) == 531 &&
    static_cast<int>(LanguageKey::版本号) == 540 && static_cast<int>(LanguageKey::图鉴_0) == 600 &&
    static_cast<int>(LanguageKey::技能面板_0) == 640 && static_cast<int>(LanguageKey::技能面板_3) == 643 &&
    static_cast<int>(LanguageKey::排行_0) == 700 && static_cast<int>(LanguageKey::转盘_0) == 720 &&
    static_cast<int>(LanguageKey::转盘_5) == 725 && static_cast<int>(LanguageKey::任务文本_0) == 740 &&
    static_cast<int>(LanguageKey::任务文本_11) == 751 && static_cast<int>(LanguageKey::抽奖_2) == 802 &&
    static_cast<int>(LanguageKey::商店_4) == 904 && static_cast<int>(LanguageKey::装备品质_10) == 915 &&
    static_cast<int>(LanguageKey::技能抽取_3) == 1003 && static_cast<int>(LanguageKey::天赋_0) == 660 &&
    static_cast<int>(LanguageKey::天赋_6) == 666 && static_cast<int>(LanguageKey::广告_9) == 559);

template <class F>
constexpr bool VisitRuns(F&& f) {
    for (const KeyRun& run : kRuns)
        if (f(run)) return true;
    return false;
}

}  // namespace language_key_detail

// True for every member that has a text (all but `end`).
constexpr bool IsLanguageKey(int key) {
    return language_key_detail::VisitRuns([key](const language_key_detail::KeyRun& run) {
        return key >= run.first && key < run.first + run.count;
    });
}

// The member's name ("主页_12", "金币不足") for messages; "" when `key` names no member with a text.
inline std::string LanguageKeyName(int key) {
    std::string name;
    language_key_detail::VisitRuns([&](const language_key_detail::KeyRun& run) {
        if (key < run.first || key >= run.first + run.count) return false;
        name = run.name;
        if (run.numbered) name += "_" + std::to_string(key - run.first);
        return true;
    });
    return name;
}

// Every member with a text, in value order.
inline std::vector<int> AllLanguageKeys() {
    std::vector<int> keys;
    language_key_detail::VisitRuns([&](const language_key_detail::KeyRun& run) {
        for (int k = run.first; k < run.first + run.count; ++k) keys.push_back(k);
        return false;
    });
    return keys;
}

}  // namespace kaltor
