// Лунокрай tests — the running test program's file as the system knows it,
// so that a record kept between runs can tell which build made it. One file
// per platform implements it.
#pragma once
#include <string>

namespace lunokrai {

// The program file's identity, size and modification time as one text;
// "unknown" where the system does not say.
std::string ProgramStamp();

}  // namespace lunokrai
