/*
 * Splits the parameter text at white space and leaves starting and waiting to the user-interface
 * services. Quotes do not group words: "a b" in quotes becomes two arguments.
 */
#include "shell/StartProgram.h"

#include <sstream>
#include <vector>

namespace tvk {

RunResult Start_Program(const std::string& NomeSW, const std::string& Parameter, unsigned char tipo, int limitMs) {
    std::vector<std::string> args;
    std::istringstream words(Parameter);
    for (std::string w; words >> w;) args.push_back(w);
    return ui().run_program(NomeSW, args, tipo != 0, limitMs, Start_Program_Poll_Ms);
}

}  // namespace tvk
