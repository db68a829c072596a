#include "state/program_state.h"

namespace tarnwick {

ProgramState& programState()
{
    static ProgramState state;
    return state;
}

}  // namespace tarnwick
