# One place for the project's warning and sanitizer flags.
option(DOMINOES_WERROR "Treat warnings as errors" OFF)
option(DOMINOES_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(dominoes_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(DOMINOES_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(DOMINOES_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
