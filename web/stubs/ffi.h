/* The part of libffi's interface that GObject's generic marshaller names. libffi has no
 * wasm32 port; the game never marshals through it (every signal it uses has a typed
 * marshaller), so ffi_stub.c aborts if that ever changes. */
#ifndef PLUMVALE_WEB_FFI_H
#define PLUMVALE_WEB_FFI_H

#include <stddef.h>

typedef unsigned long ffi_arg;
typedef signed long ffi_sarg;
typedef enum { FFI_OK = 0, FFI_BAD_TYPEDEF, FFI_BAD_ABI } ffi_status;
typedef enum { FFI_DEFAULT_ABI = 0 } ffi_abi;

typedef struct _ffi_type {
  size_t size;
  unsigned short alignment;
  unsigned short type;
  struct _ffi_type** elements;
} ffi_type;

typedef struct {
  ffi_abi abi;
  unsigned nargs;
  ffi_type** arg_types;
  ffi_type* rtype;
  unsigned bytes;
  unsigned flags;
} ffi_cif;

extern ffi_type ffi_type_void, ffi_type_pointer, ffi_type_float, ffi_type_double;
extern ffi_type ffi_type_sint, ffi_type_uint, ffi_type_slong, ffi_type_ulong;
extern ffi_type ffi_type_sint64, ffi_type_uint64;

ffi_status ffi_prep_cif(ffi_cif* cif, ffi_abi abi, unsigned nargs, ffi_type* rtype,
                        ffi_type** atypes);
void ffi_call(ffi_cif* cif, void (*fn)(void), void* rvalue, void** avalue);

#endif
