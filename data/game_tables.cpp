// The start-up tables: species, item texts, core texts, dialogue, adjectives
// and family nouns. All are filled once by BuildGameTables.
#include <array>

#include "data/embedded_text.h"
#include "data/species_values.h"
#include "data/text_data.h"
#include "shell/form1.h"

namespace vemi {

namespace {

// Names shown in place of an unidentified item's name.
// clang-format off
constexpr std::array<const char*, 100> kAdjectives = {
    "青白く光る", "薄汚れた", "近寄りがたい", "神々しい",
    "赤黒く染まった", "ボロボロの", "使い古された", "異臭を放つ",
    "良い香りの", "スベスベの", "芳ばしい", "刺激臭の漂う",
    "まばゆく光る", "目立つ", "トゲトゲの", "フローラルな香りの",
    "人の顔が浮き出た", "呪われていそうな", "じっとりと湿った", "血塗れの",
    "小刻みに動く", "黄色く染め上げられた", "×××な", "黒光りする",
    "時々異音を出す", "マイナスイオンの出る", "遺伝子組み換えでない", "きれいな",
    "カッコ良い", "楽しい", "優しい光に包まれた", "左右反対の",
    "左右対称の", "あの子の思い出の", "へそ曲がりの", "これっくらいの",
    "大きくえびぞった", "甘辛そうな", "湯気が出ている", "見た目は良さげな",
    "手のひらサイズの", "よく育った", "二つに割れた", "テカテカした",
    "野菜増し増しの", "こしあん入りの", "完全無料の", "オーダーメイドの",
    "ホルマリン漬けの", "長年寝かせた", "バナナで釘が打てる", "強くなれる",
    "煌びやかな", "激辛マニア推奨の", "キングオブ", "２度見したくなる",
    "南蛮渡来の", "祭礼用の", "味わい深い", "輪島塗りっぽい",
    "ケチャップまみれの", "呪われた", "落ちていた", "拾ってほしそうな",
    "投げると綺麗な", "世界で最初の", "百万円貯まる", "キリンが逆立ちした",
    "使うと爆発する", "捨てても臭う", "期待を裏切る", "来年アニメ化予定の",
    "ノンフライの", "サンタにもらった", "窮地を救う", "勇気を奮い立たせる",
    "押すなと書かれた", "賭けてみたくなる", "へぇと鳴る", "ピンポンダッシュ用の",
    "プチプチ鳴る", "暗い気持ちになる", "病気のプードルの", "巨乳好きの",
    "フカヒレ入りの", "冷やすと固まる", "悪気はない", "亜麻色の乙女の",
    "通信販売専用", "びしょびしょの", "落し物の", "水で増える",
    "トイレに流すとつまる", "伝説の木の下にあった", "少年と犬が最期に見た", "起きない奇跡が起きる",
    "ゴミ係兼カサ係の", "ＭＰが減る", "ふるさとが沈む", "宝石が入った",
};
// clang-format on

constexpr std::array<const char*, 7> kFamilyNouns = {"薬", "兵器", "スイッチ", "手袋", "服", "靴", "核"};

// The built-in item texts, read once; the data is fixed at build time and
// checked by the tests, so a reading fault only leaves texts empty.
const std::vector<ItemTextEntry>& BuiltInItemTexts() {
    // The list is built on the first call only. ParseItemTexts' error text is dropped, and a build
    // without item_texts.txt gives an empty list, so FillFamilyTexts then writes nothing.
    static const std::vector<ItemTextEntry> entries = [] {
        std::vector<ItemTextEntry> out;
        std::string error;
        if (const auto text = EmbeddedText("item_texts.txt")) ParseItemTexts(*text, out, error);
        return out;
    }();
    return entries;
}

// s indexes species_data::kStats and kBodies unchecked, so it must lie in 0..kSpeciesFilled-1.
void FillSpecies(Species& sp, Long s) {
    const auto& st = species_data::kStats[static_cast<size_t>(s)];
    const auto& b = species_data::kBodies[static_cast<size_t>(s)];
    sp.SpecialKind = st.specialKind;
    sp.AiPattern = st.aiPattern;
    sp.ThinkInterval = st.think;
    sp.ChargeLength = st.charge;
    sp.SpCost = st.spCost;
    sp.SpecialPowerBase = st.specialPower;
    sp.AttackBase = st.attack;
    sp.GuardBase = st.guard;
    sp.HpBase = st.hp;
    sp.SpBase = st.sp;
    sp.Width = b.width;
    sp.Height = b.height;
    sp.SpriteSize = b.spriteSize;
    sp.SpriteOffsetX = b.spriteOffsetX;
    sp.SpriteOffsetY = b.spriteOffsetY;
    sp.EyeOffsetX = b.eyeX;
    sp.EyeOffsetY = b.eyeY;
    sp.RunSpeed = b.run;
    sp.JumpSpeed = b.jumpSpeed;
    sp.JumpRise = b.jumpRise;
    sp.Sight = b.sight;
    sp.GazeTurnSpeed = b.gaze;
    sp.SightBlock = b.block;
    sp.AnimLastFrame = b.lastFrame;
    // b.frameTimes may hold at most 11 entries, the size of FrameTimes; columns it does not cover
    // keep their earlier values.
    for (size_t i = 0; i < b.frameTimes.size(); ++i) sp.FrameTimes[i] = b.frameTimes[i];
    sp.Directional = b.directional;
    sp.RowRise = b.rowRise;
    sp.RowFall = b.rowFall;
    sp.RowAttackGround = b.rowAttackGround;
    sp.RowAttackAir = b.rowAttackAir;
    // Drop table: one pass over the slots; the first range holding a slot
    // gives its code and level, slots outside every range stay empty.
    std::vector<species_data::DropRange> ranges;
    for (const auto& r : species_data::kDrops) {
        if (r.species == s) ranges.push_back(r);
    }
    // A drop range with mod 5, mul 2 and add 3 gives slot 12 the level Mod(12, 5) * 2 + 3 = 7. A
    // range with mod 0 gives every slot it covers just add.
    for (Long j = 0; j < 100; ++j) {
        for (const auto& r : ranges) {
            if (j < r.first || j > r.last) continue;
            sp.DropItems[static_cast<size_t>(j)] = r.code;
            sp.DropLevels[static_cast<size_t>(j)] = (r.mod != 0 ? Mod(j, r.mod) * r.mul : 0) + r.add;
            break;
        }
    }
    sp.Name = st.name;
    sp.ItemCapacity = st.items;
}

}  // namespace

Species BuiltInSpecies(Long s) {
    Species sp;
    FillSpecies(sp, s);
    // The adjustment pass over the filled record.
    sp.Reserved1 = 1;
    sp.Reserved2 = 0;
    sp.OfferingCap = 0;
    sp.AttackBase += 10;
    sp.JumpSpeed += 1;
    sp.DropItems[98] = 10;
    sp.DropLevels[98] = 0;
    sp.DropItems[99] = 11;
    sp.DropLevels[99] = 0;
    sp.Sight = sp.Sight * 0.85;
    // A species without a special attack gets a fixed 100 SP that nothing spends.
    if (sp.SpecialKind == 0) {
        sp.SpBase = 100;
        sp.SpCost = 0;
    }
    return sp;
}

void Form1::BuildGameTables() {
    // Only entries 0..64 are filled. Entries 65..199 stay default records with an empty Name.
    SpeciesTable.assign(kSpeciesTableSize, Species{});
    for (Long s = 0; s < kSpeciesFilled; ++s) SpeciesTable[static_cast<size_t>(s)] = BuiltInSpecies(s);

    // This starts a chain: each Fill*Texts calls the next, down to FillCoreTexts and then
    // FillDialogueTable. FillCoreTexts reads species names, so SpeciesTable must be built before
    // this call.
    FillPotionTexts();
    FillAdjectivesAndFamilyNames();
}

void Form1::FillFamilyTexts(Long first, Long last) {
    for (const ItemTextEntry& e : BuiltInItemTexts()) {
        // Entries outside the family's code range are skipped. A repeated code is reset and
        // refilled by its later entry.
        if (e.code < first || e.code > last) continue;
        ItemText& t = ItemTexts[static_cast<size_t>(e.code)];
        t = ItemText{};
        t.Name = e.name;
        // Entry line i goes to Lines[i + 1], so an entry's lines fill Lines[1..5]. Lines beyond
        // the fifth are dropped, and Lines[0] stays empty.
        for (size_t i = 0; i < e.lines.size() && i + 1 < t.Lines.size(); ++i) t.Lines[i + 1] = e.lines[i];
    }
}

void Form1::FillPotionTexts() {
    FillFamilyTexts(1, 36);
    FillWeaponTexts();
}

void Form1::FillWeaponTexts() {
    FillFamilyTexts(100, 115);
    FillSwitchTexts();
}

void Form1::FillSwitchTexts() {
    FillFamilyTexts(200, 219);
    FillGloveTexts();
}

void Form1::FillGloveTexts() {
    FillFamilyTexts(300, 329);
    FillClothesTexts();
}

void Form1::FillClothesTexts() {
    FillFamilyTexts(400, 425);
    FillShoeTexts();
}

void Form1::FillShoeTexts() {
    FillFamilyTexts(500, 525);
    FillCoreTexts();
}

void Form1::FillCoreTexts() {
    // Code 600 + s is the core of species s, so this covers all 200 table entries and needs
    // ItemTexts to hold at least 800 texts. An unfilled species has an empty name, so its core is
    // named only "の核".
    for (Long code = 600; code <= 799; ++code) {
        const std::string& n = SpeciesTable[static_cast<size_t>(code - 600)].Name;
        ItemText& t = ItemTexts[static_cast<size_t>(code)];
        t = ItemText{};
        t.Name = n + "の核";
        t.Lines[1] = "持って帰るか、ＨＰＭＡＸ時に使用すると";
        t.Lines[2] = "次回から" + n + "でプレイできます";
        t.Lines[3] = "ゲットしたい敵には持っている核を投げつけよう";
        t.Lines[4] = "倒した時にきっと核を落としてくれるはず…";
    }
    FillDialogueTable();
}

void Form1::FillDialogueTable() {
    // The 1600 slots are emptied first, so a missing dialogue.txt or a parse fault leaves the
    // affected lines empty. The error text is not read.
    Dialogue.assign(1600, std::string());
    std::string error;
    if (const auto text = EmbeddedText("dialogue.txt")) ParseDialogue(*text, Dialogue, error);
}

void Form1::FillAdjectivesAndFamilyNames() {
    // UnidentifiedAdjectives must hold at least 100 entries.
    for (size_t i = 0; i < kAdjectives.size(); ++i) UnidentifiedAdjectives[i] = kAdjectives[i];
    // Slots past the seven built-in nouns are set to empty strings.
    for (size_t i = 0; i < FamilyNouns.size(); ++i) FamilyNouns[i] = i < kFamilyNouns.size() ? kFamilyNouns[i] : "";
}

std::string Form1::ShownItemName(Long code, const std::string& text, Long identified) const {
    // An identified item shows its text unchanged. Otherwise the family noun is appended, e.g.
    // code 305 falls in family 3 and gets "手袋". A family with no noun slot also leaves the text
    // unchanged.
    if (identified != 0) return text;
    const Long family = IntDiv(code, 100);
    if (family < 0 || family >= static_cast<Long>(FamilyNouns.size())) return text;
    return text + FamilyNouns[static_cast<size_t>(family)];
}

Long Form1::DrawAdjectiveIndex() {
    // range is the floor number plus one, bounded by Clamp to the span between 30 and 99. The
    // result is floor(range × NextRandom()). When NextRandom lies in [0, 1), the index runs from 0
    // to range − 1, so deeper floors draw from more of the adjectives.
    double range = FloorNo + 1;
    Clamp(range, 99, 30);
    const double r = NextRandom();
    return FloorToLong(range * r);
}

}  // namespace vemi
