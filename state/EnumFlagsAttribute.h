#pragma once
// Marks an enumeration field as a set of flags for the editor; it changes nothing at run time.
struct EnumFlagsAttribute {};
