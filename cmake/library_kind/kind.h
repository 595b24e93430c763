// What a library file is, told from its first bytes: the answer that the
// configure of a tree against another build of libzyntra-7 needs before it
// links anything (cmake/library_file_kind.cmake).
#ifndef ZY_LIBRARY_KIND_H
#define ZY_LIBRARY_KIND_H

#include <istream>
#include <string>

// "<kind> <machine>" for an ELF or PE file, "<kind>" for the rest. Kinds:
// elf-shared, elf-other, pe-dll, pe-other, archive, unknown. The machine is
// the processor the file is for ("x86-64", "AArch64", ...; "machine <code>"
// for a code without a name here). A file too short for its header is
// unknown.
std::string library_kind(std::istream& file);

#endif
