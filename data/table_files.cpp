// The start-up check of the two table files.
#include "data/table_rules.h"
#include "shell/form1.h"

namespace vemi {

void Form1::ValidateTableFiles() {
    // A code outside the item families or a species without a record would
    // index past the game's tables once the floor generator draws it: refuse
    // the files instead, naming the first fault.
    std::string fault = table_rules::CheckItemTable(ItemTable);
    if (!fault.empty()) throw StartupError{"\"itable.dat\" の内容が正しくありません: " + fault};
    fault = table_rules::CheckEnemyTable(EnemyTable, SpeciesOrder);
    if (!fault.empty()) throw StartupError{"\"etable.dat\" の内容が正しくありません: " + fault};
}

}  // namespace vemi
