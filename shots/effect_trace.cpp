// The test hook's line writer: what happened and its arguments.
#include <cstdio>

#include "shell/form1.h"

namespace vemi {

void Form1::TraceEffect(const std::string& what, std::initializer_list<double> values) {
    std::string line = what;
    for (double v : values) {
        char number[32];
        std::snprintf(number, sizeof number, " %.10g", v);
        line += number;
    }
    EffectTrace->push_back(line);
}

}  // namespace vemi
