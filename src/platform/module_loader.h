#pragma once

namespace tavrin {

// The parts of the terminal that need a large library (the network stack, the barcode reader,
// the animation renderer, the phone number reader) are built as modules, libtavrin_<name>.so,
// which are loaded when they are first used instead of with the program: the first screen
// appears without paying for mapping and relocating some twenty libraries it does not use.
//
// A module exports one C function, `tavrin_module_api`, returning a table of function
// pointers whose first member is the table's version. loadModule finds the module beside the
// program (installed: <prefix>/lib/<multiarch>/tavrin/ for <prefix>/bin/tavrin; built: the build's
// modules/ folder, a sibling of the program's folder), checks the version and returns the
// table, or nullptr with one console line saying why (printed once). Thread-safe; a module
// stays loaded for the run.
const void* loadModule(const char* name, int version);

// The table of module `name`, typed: Api has `static constexpr int kVersion` and an `int
// version` first member.
template <class Api> const Api* loadModuleApi(const char* name) {
    return static_cast<const Api*>(loadModule(name, Api::kVersion));
}

} // namespace tavrin

// Defines a module's entry point: TAVRIN_MODULE_API(table) in the module's one source.
#define TAVRIN_MODULE_API(table)                                                                   \
    extern "C" __attribute__((visibility("default"))) const void* tavrin_module_api() {            \
        return &(table);                                                                           \
    }
