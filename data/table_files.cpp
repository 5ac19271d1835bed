// The start-up check of the two table files.
#include "data/table_rules.h"
#include "shell/form1.h"

namespace vemi {

void Form1::ValidateTableFiles() {
    // A code outside the item families or a species without a record would
    // index past the game's tables once the floor generator draws it: refuse
    // the files instead, naming the first fault.
    std::string fault = table_rules::CheckItemTable(ItemTable);
    if (!fault.empty()) {
        RefuseStart("itable.dat", "\"itable.dat\" の内容が正しくありません（" + fault + "）。", kRemedyReplace);
    }
    fault = table_rules::CheckEnemyTable(EnemyTable, SpeciesOrder);
    if (!fault.empty()) {
        RefuseStart("etable.dat", "\"etable.dat\" の内容が正しくありません（" + fault + "）。", kRemedyReplace);
    }
}

}  // namespace vemi
