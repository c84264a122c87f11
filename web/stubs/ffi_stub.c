/* See ffi.h: a generic marshal call in the browser build is a bug, so it stops loudly. */
#include "ffi.h"

#include <stdio.h>
#include <stdlib.h>

ffi_type ffi_type_void, ffi_type_pointer, ffi_type_float, ffi_type_double;
ffi_type ffi_type_sint, ffi_type_uint, ffi_type_slong, ffi_type_ulong;
ffi_type ffi_type_sint64, ffi_type_uint64;

static void unsupported(const char* what) {
  fprintf(stderr, "%s: libffi is not available in the browser build\n", what);
  abort();
}

ffi_status ffi_prep_cif(ffi_cif* cif, ffi_abi abi, unsigned nargs, ffi_type* rtype,
                        ffi_type** atypes) {
  (void)cif, (void)abi, (void)nargs, (void)rtype, (void)atypes;
  unsupported("ffi_prep_cif");
  return FFI_BAD_ABI;
}

void ffi_call(ffi_cif* cif, void (*fn)(void), void* rvalue, void** avalue) {
  (void)cif, (void)fn, (void)rvalue, (void)avalue;
  unsupported("ffi_call");
}
