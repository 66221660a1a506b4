set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Every include is written from the top of the tree.
include_directories(${PROJECT_SOURCE_DIR})

# A char is a code page 437 byte, 0 to 255.
add_compile_options(-funsigned-char -Wall -Wextra -Wshadow)
# Records are set up with designated initialisers that leave the other members at their defaults.
add_compile_options(-Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 raises this falsely for plain std::string operations.
  add_compile_options(-Wno-restrict)
endif()
if(ORVALTO_WERROR)
  add_compile_options(-Werror)
endif()

if(ORVALTO_SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -O1 -g1 -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
endif()
