// Creature procedures whose full behaviour lands with later work.
#include "shell/form1.h"

namespace vemi {

void Form1::UpdateMonsters() {}

}  // namespace vemi
