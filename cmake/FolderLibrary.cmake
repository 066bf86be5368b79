# One folder of src/ as its own library: its sources, includes rooted at src/, the warnings, and
# the libraries of the folders below it that it uses (USES), which nothing above may add to.
function(dominoes_folder_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_library(${name} STATIC ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES})
    dominoes_warnings(${name})
endfunction()
