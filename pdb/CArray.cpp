// SPDX-License-Identifier: MIT
#include "pdb/CArray.h"

#include <algorithm>
#include <iterator>

namespace trichrome {
namespace {

bool IsIdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every keyword of C from C89 to C23 and of C++ to C++23 (the alternative tokens such as
// "and" included, which <iso646.h> makes macros in C), GCC's "asm" and "typeof" of its GNU
// modes, "fortran" of C89's common extensions, "main", and the names that GCC and clang
// predefine as macros on Linux outside strict modes ("linux", "unix", "i386").
constexpr std::string_view kKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char16_t", "char32_t", "char8_t", "class", "co_await", "co_return",
    "co_yield", "compl", "concept", "const", "const_cast", "consteval", "constexpr", "constinit",
    "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
    "explicit", "export", "extern", "false", "float", "for", "fortran", "friend", "goto", "i386",
    "if", "inline", "int", "linux", "long", "main", "mutable", "namespace", "new", "noexcept",
    "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "restrict", "return", "short", "signed", "sizeof",
    "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
    "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "typeof",
    "typeof_unqual", "union", "unix", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "xor", "xor_eq",};

// What the C library declares or defines by an ordinary name, from C89 to C23: functions,
// objects, types and macros. An array of that name clashes with the header that declares it.
constexpr std::string_view kLibraryNames[] = {
    "BITINT_MAXWIDTH", "BOOL_WIDTH", "BUFSIZ", "CHAR_BIT", "CHAR_MAX", "CHAR_MIN", "CHAR_WIDTH",
    "CLOCKS_PER_SEC", "CMPLX", "CMPLXF", "CMPLXL", "EOF", "EXIT_FAILURE", "EXIT_SUCCESS", "FILE",
    "FILENAME_MAX", "FOPEN_MAX", "HUGE_VAL", "HUGE_VALF", "HUGE_VALL", "I", "INFINITY",
    "INTMAX_MAX", "INTMAX_MIN", "INTPTR_MAX", "INTPTR_MIN", "INT_MAX", "INT_MIN", "LLONG_MAX",
    "LLONG_MIN", "LONG_MAX", "LONG_MIN", "L_tmpnam", "MB_CUR_MAX", "MB_LEN_MAX", "NAN", "NULL",
    "ONCE_FLAG_INIT", "PTRDIFF_MAX", "PTRDIFF_MIN", "RAND_MAX", "SCHAR_MAX", "SCHAR_MIN",
    "SEEK_CUR", "SEEK_END", "SEEK_SET", "SHRT_MAX", "SHRT_MIN", "SIG_ATOMIC_MAX", "SIG_ATOMIC_MIN",
    "SIZE_MAX", "TIME_UTC", "TMP_MAX", "UCHAR_MAX", "UINTMAX_MAX", "UINTPTR_MAX", "UINT_MAX",
    "ULLONG_MAX", "ULONG_MAX", "USHRT_MAX", "WCHAR_MAX", "WCHAR_MIN", "WEOF", "WINT_MAX",
    "WINT_MIN", "abort", "abs", "aligned_alloc", "asctime", "assert", "at_quick_exit", "atexit",
    "atof", "atoi", "atol", "atoll", "bsearch", "btowc", "c16rtomb", "c32rtomb", "c8rtomb",
    "call_once", "calloc", "carg", "cimag", "clearerr", "clock", "complex", "conj", "cproj",
    "creal", "ctime", "difftime", "div", "errno", "exit", "fclose", "feclearexcept", "fegetenv",
    "fegetexceptflag", "fegetround", "feholdexcept", "feof", "feraiseexcept", "ferror", "fesetenv",
    "fesetexceptflag", "fesetround", "fetestexcept", "feupdateenv", "fflush", "fgetc", "fgetpos",
    "fgets", "fgetwc", "fgetws", "fopen", "fpclassify", "fprintf", "fputc", "fputs", "fputwc",
    "fputws", "fread", "free", "free_aligned_sized", "free_sized", "freopen", "fscanf", "fseek",
    "fsetpos", "ftell", "fwide", "fwprintf", "fwrite", "fwscanf", "getc", "getchar", "getenv",
    "gets", "getwc", "getwchar", "gmtime", "imaginary", "imaxabs", "imaxdiv", "isalnum", "isalpha",
    "isblank", "iscntrl", "isdigit", "isfinite", "isgraph", "isgreater", "isgreaterequal", "isinf",
    "isless", "islessequal", "islessgreater", "islower", "isnan", "isnormal", "isprint", "ispunct",
    "isspace", "isunordered", "isupper", "iswalnum", "iswalpha", "iswblank", "iswcntrl", "iswctype",
    "iswdigit", "iswgraph", "iswlower", "iswprint", "iswpunct", "iswspace", "iswupper", "iswxdigit",
    "isxdigit", "jmp_buf", "kill_dependency", "labs", "lconv", "ldiv", "llabs", "lldiv",
    "localeconv", "localtime", "longjmp", "malloc", "mblen", "mbrlen", "mbrtoc16", "mbrtoc32",
    "mbrtoc8", "mbrtowc", "mbsinit", "mbsrtowcs", "mbstowcs", "mbtowc", "memalignment", "memccpy",
    "memchr", "memcmp", "memcpy", "memmove", "memset", "memset_explicit", "mktime", "noreturn",
    "offsetof", "once_flag", "perror", "printf", "putc", "putchar", "puts", "putwc", "putwchar",
    "qsort", "quick_exit", "raise", "rand", "realloc", "remove", "rename", "rewind", "scanf",
    "setbuf", "setjmp", "setlocale", "setvbuf", "signal", "signbit", "snprintf", "sprintf", "srand",
    "sscanf", "stderr", "stdin", "stdout", "strcat", "strchr", "strcmp", "strcoll", "strcpy",
    "strcspn", "strdup", "strerror", "strfromd", "strfromf", "strfroml", "strftime", "strlen",
    "strncat", "strncmp", "strncpy", "strndup", "strpbrk", "strrchr", "strspn", "strstr", "strtod",
    "strtof", "strtoimax", "strtok", "strtol", "strtold", "strtoll", "strtoul", "strtoull",
    "strtoumax", "strxfrm", "swprintf", "swscanf", "system", "time", "timespec", "timespec_get",
    "tm", "tmpfile", "tmpnam", "tolower", "toupper", "towctrans", "towlower", "towupper", "ungetc",
    "ungetwc", "unreachable", "va_arg", "va_copy", "va_end", "va_list", "va_start", "vfprintf",
    "vfscanf", "vfwprintf", "vfwscanf", "vprintf", "vscanf", "vsnprintf", "vsprintf", "vsscanf",
    "vswprintf", "vswscanf", "vwprintf", "vwscanf", "wcrtomb", "wcscat", "wcschr", "wcscmp",
    "wcscoll", "wcscpy", "wcscspn", "wcsftime", "wcslen", "wcsncat", "wcsncmp", "wcsncpy",
    "wcspbrk", "wcsrchr", "wcsrtombs", "wcsspn", "wcsstr", "wcstod", "wcstof", "wcstoimax",
    "wcstok", "wcstol", "wcstold", "wcstoll", "wcstombs", "wcstoul", "wcstoull", "wcstoumax",
    "wcsxfrm", "wctob", "wctomb", "wctrans", "wctype", "wmemchr", "wmemcmp", "wmemcpy", "wmemmove",
    "wmemset", "wprintf", "wscanf",};

// The functions of <math.h>, each also reserved with an "f" and an "l" after it ("sinf",
// "sinl") and those of <complex.h> with a "c" before them ("csin", "csinf").
constexpr std::string_view kMathFunctions[] = {
    "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "cbrt", "ceil", "copysign", "cos",
    "cosh", "erf", "erfc", "exp", "exp2", "expm1", "fabs", "fdim", "floor", "fma", "fmax", "fmin",
    "fmod", "frexp", "hypot", "ilogb", "ldexp", "lgamma", "llrint", "llround", "log", "log10",
    "log1p", "log2", "logb", "lrint", "lround", "modf", "nan", "nearbyint", "nextafter",
    "nexttoward", "pow", "remainder", "remquo", "rint", "round", "scalbln", "scalbn", "sin", "sinh",
    "sqrt", "tan", "tanh", "tgamma", "trunc",};

constexpr std::string_view kComplexFunctions[] = {
    "abs", "acos", "acosh", "asin", "asinh", "atan", "atanh", "cos", "cosh", "exp", "log", "pow",
    "sin", "sinh", "sqrt", "tan", "tanh",};

template <std::size_t N>
bool IsIn(const std::string_view (&table)[N], std::string_view id) {
  return std::binary_search(std::begin(table), std::end(table), id);
}

bool StartsWith(std::string_view id, std::string_view prefix) { return id.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view id, std::string_view suffix) {
  return id.size() >= suffix.size() && id.substr(id.size() - suffix.size()) == suffix;
}

// A math function, or one with a float or long double suffix.
bool IsMathName(std::string_view id) {
  if (IsIn(kMathFunctions, id)) return true;
  return id.size() > 1 && (id.back() == 'f' || id.back() == 'l') && IsIn(kMathFunctions, id.substr(0, id.size() - 1));
}

bool IsComplexName(std::string_view id) {
  if (id.size() < 2 || id[0] != 'c') return false;
  id.remove_prefix(1);
  if (IsIn(kComplexFunctions, id)) return true;
  return id.size() > 1 && (id.back() == 'f' || id.back() == 'l') && IsIn(kComplexFunctions, id.substr(0, id.size() - 1));
}

bool IsUpperName(std::string_view id) {
  for (char c : id) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// The families of names that the library's headers define many of: errno's E codes, the
// signals, the locale categories, the format macros of <inttypes.h>, the limits of the
// floating types and of <stdint.h>, and the types, threads and atomics of C11 and POSIX ("_t").
bool IsLibraryFamily(std::string_view id) {
  if (IsUpperName(id)) {
    if (id.size() >= 2 && id[0] == 'E' && ((id[1] >= 'A' && id[1] <= 'Z') || (id[1] >= '0' && id[1] <= '9')))
      return true;
    for (std::string_view prefix : {"SIG", "LC_", "FLT_", "DBL_", "LDBL_", "FE_", "FP_", "ATOMIC_", "MATH_"}) {
      if (StartsWith(id, prefix)) return true;
    }
    if (StartsWith(id, "INT") || StartsWith(id, "UINT")) {
      for (std::string_view suffix : {"_MAX", "_MIN", "_C", "_WIDTH"}) {
        if (EndsWith(id, suffix)) return true;
      }
    }
  }
  if ((StartsWith(id, "PRI") || StartsWith(id, "SCN")) && id.size() > 3) return true;
  for (std::string_view prefix : {"atomic_", "memory_order", "thrd_", "mtx_", "cnd_", "tss_"}) {
    if (StartsWith(id, prefix)) return true;
  }
  return EndsWith(id, "_t");
}

// A name that a compiler, its headers or the program's own entry point may already use.
bool IsTaken(std::string_view id) {
  return IsIn(kKeywords, id) || IsIn(kLibraryNames, id) || IsMathName(id) || IsComplexName(id) ||
         IsLibraryFamily(id);
}

// The names C keeps for the library's future functions: "is" or "to" (<ctype.h>), "str",
// "mem" or "wcs" (<string.h>, <stdlib.h>, <wchar.h>), then a small letter.
bool IsFutureLibraryName(std::string_view id) {
  for (std::string_view prefix : {"is", "to", "str", "mem", "wcs"}) {
    if (id.size() > prefix.size() && StartsWith(id, prefix) && id[prefix.size()] >= 'a' &&
        id[prefix.size()] <= 'z')
      return true;
  }
  return false;
}

}  // namespace

std::string CIdentifier(std::string_view name) {
  // Every other byte becomes '_', and a run of them one '_': C++ keeps every name that holds
  // "__" for itself.
  std::string id;
  for (char c : name) {
    const char kept = IsIdentifierByte(c) ? c : '_';
    if (!(kept == '_' && !id.empty() && id.back() == '_')) id += kept;
  }
  // C keeps names that begin with '_' at file scope, and none may begin with a digit.
  if (id.empty() || !((id[0] >= 'a' && id[0] <= 'z') || (id[0] >= 'A' && id[0] <= 'Z')))
    id = "font_" + id.substr(id.empty() || id[0] != '_' ? 0 : 1);
  // The library never defines a name that ends in '_': one more makes any name it uses or
  // keeps free, without a second '_'.
  if ((IsTaken(id) || IsFutureLibraryName(id)) && id.back() != '_') id += '_';
  return id;
}

std::vector<std::string> TakenCNames() {
  std::vector<std::string> names(std::begin(kKeywords), std::end(kKeywords));
  names.insert(names.end(), std::begin(kLibraryNames), std::end(kLibraryNames));
  for (std::string_view f : kMathFunctions) {
    for (const char* suffix : {"", "f", "l"}) names.push_back(std::string(f) + suffix);
  }
  for (std::string_view f : kComplexFunctions) {
    for (const char* suffix : {"", "f", "l"}) names.push_back(std::string(1, 'c').append(f).append(suffix));
  }
  return names;
}

std::string RecordAsCArray(std::string_view record, const std::string& identifier,
                           const std::string& comment) {
  static constexpr char kHex[] = "0123456789abcdef";
  // A "*/" of a database name would end the comment early.
  std::string safe;
  for (std::size_t i = 0; i < comment.size(); ++i) {
    safe += comment[i];
    if (comment[i] == '*' && i + 1 < comment.size() && comment[i + 1] == '/') safe += ' ';
  }
  std::string text = "/* " + safe + " */\nconst unsigned char " + identifier + "[" +
                     std::to_string(record.size()) + "]\n#ifdef __GNUC__\n    __attribute__((aligned(2)))\n#endif\n    = {";
  for (std::size_t i = 0; i < record.size(); ++i) {
    const auto byte = static_cast<unsigned char>(record[i]);
    text += i % 12 == 0 ? "\n  " : " ";
    text += "0x";
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
    if (i + 1 < record.size()) text += ',';
  }
  return text + "\n};\n";
}

std::string DatabaseCArray(std::string_view record, const std::string& databaseName) {
  return RecordAsCArray(record, CIdentifier(databaseName),
                        "Font record of the database \"" + databaseName + "\", " +
                            std::to_string(record.size()) + " bytes, as trichrome-convert wrote it");
}

}  // namespace trichrome
