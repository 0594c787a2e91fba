# Support for the Qt Test programs of the windows and dialogs.
#
#   veldrask_add_gui_test(NAME source.cpp ...)
#
# builds a Qt Test program that links veldrask_gui and the test support (GuiTestSupport.h) and
# registers it with CTest. It runs on the offscreen platform, with VELDRASK_INI pointing into
# the build tree so that no test ever touches the user's settings, and with the fixture fonts
# "Tengwar Quenya" and "Tengwar Sindarin" built for it (see LoadFixtureFonts); the program's own
# font "Tengwar Veldrask" is in VELDRASK_DATA_DIR (see LoadApplicationFonts).
find_package(Qt6 REQUIRED COMPONENTS Test)
find_program(VELDRASK_FONTFORGE fontforge REQUIRED)

set(VELDRASK_FIXTURE_FONT_DIR ${CMAKE_BINARY_DIR}/tests/fixture-fonts)
set(_fixture_script ${CMAKE_CURRENT_LIST_DIR}/fixtures/make-tengwar-font.py)
set(_fixture_fonts)
foreach(_family "Tengwar Quenya" "Tengwar Sindarin")
    string(REPLACE " " "" _file ${_family})
    set(_output ${VELDRASK_FIXTURE_FONT_DIR}/${_file}.ttf)
    add_custom_command(OUTPUT ${_output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VELDRASK_FIXTURE_FONT_DIR}
        COMMAND ${VELDRASK_FONTFORGE} -quiet -lang=py -script ${_fixture_script} ${_output}
                "${_family}"
        DEPENDS ${_fixture_script}
        COMMENT "Building the fixture font ${_family}")
    list(APPEND _fixture_fonts ${_output})
endforeach()
add_custom_target(veldrask_fixture_fonts ALL DEPENDS ${_fixture_fonts})

add_library(veldrask_gui_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/GuiTestSupport.cpp
            ${CMAKE_CURRENT_LIST_DIR}/CaptionFit.cpp)
target_link_libraries(veldrask_gui_test_support PUBLIC veldrask_gui Qt6::Test)
target_include_directories(veldrask_gui_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)

function(veldrask_add_gui_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE veldrask_gui_test_support)
    add_dependencies(${name} veldrask_fixture_fonts veldrask_font)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;VELDRASK_INI=${CMAKE_CURRENT_BINARY_DIR}/${name}-settings/veldrask.ini;VELDRASK_FIXTURE_FONTS=${VELDRASK_FIXTURE_FONT_DIR};VELDRASK_DATA_DIR=${VELDRASK_DATA_BUILD_DIR}")
endfunction()
