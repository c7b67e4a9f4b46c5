# The tests that build for Windows, run under Wine here (see docs/windows.md): the core's and the
# single-copy lock's without windows, the fonts', the windows' and the launcher's (with the
# windows'), the data tool's and the school set-up's. Left out: qt_printing_test, which prints
# through a private CUPS server; Windows prints through its spooler. A test that cannot hold on
# Windows (fork, accounts, groups and modes, links) says why it is skipped.
set(TSUBURA_CORE_TESTS
  evaluation/aggregation_test.cpp evaluation/points_test.cpp evaluation/today_total_test.cpp
  exercise/answer_entry_test.cpp exercise/card_generator_test.cpp
  hub/periods_test.cpp hub/ranking_lines_test.cpp hub/ranking_sort_test.cpp
  platform/console_text_test.cpp platform/single_instance_test.cpp
  roster/grades_test.cpp roster/roster_csv_test.cpp roster/roster_test.cpp
  shell/calendar_test.cpp shell/code_page_check_test.cpp shell/item_reader_test.cpp shell/message_text_test.cpp
  sound/sound_configuration_test.cpp
  store/file_replacement_test.cpp store/level_criteria_test.cpp store/record_result_test.cpp
  store/result_record_test.cpp store/results_store_test.cpp store/results_store_edits_test.cpp
  shell/group_sharing_test.cpp
  teacher/criteria_rows_test.cpp teacher/record_list_test.cpp teacher/results_distribution_test.cpp)
add_executable(tsubura_core_tests ${TSUBURA_CORE_TESTS} test_support.cpp core_test_main.cpp)
target_include_directories(tsubura_core_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tsubura_core_tests PRIVATE tsubura_platform Qt6::Test GTest::gtest GTest::gmock)
target_compile_definitions(tsubura_core_tests PRIVATE TSUBURA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
set_target_properties(tsubura_core_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
tsubura_windows_runtime_into("${CMAKE_CURRENT_BINARY_DIR}")
find_program(TSUBURA_WINE wine)
if(TSUBURA_WINE)
  add_test(NAME tsubura_core_tests COMMAND ${TSUBURA_WINE} $<TARGET_FILE:tsubura_core_tests>)
  set_tests_properties(tsubura_core_tests PROPERTIES ENVIRONMENT "WINEDEBUG=-all")
endif()

add_executable(tsubura_font_tests platform/fonts_test.cpp test_main.cpp)
target_link_libraries(tsubura_font_tests PRIVATE tsubura_platform GTest::gtest)
set_target_properties(tsubura_font_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
if(TSUBURA_WINE)
  add_test(NAME tsubura_font_tests COMMAND ${TSUBURA_WINE} $<TARGET_FILE:tsubura_font_tests>)
  set_tests_properties(tsubura_font_tests PROPERTIES ENVIRONMENT "WINEDEBUG=-all")
endif()

# The windows' tests, with a QApplication on the offscreen platform.
set(TSUBURA_WINDOW_TESTS
  evaluation/frmsyuuryou_test.cpp exercise/mainfrm_test.cpp
  hub/availability_test.cpp hub/column_figures_test.cpp hub/hub_view_test.cpp hub/other_students_test.cpp
  hub/report_band_test.cpp hub/report_panel_test.cpp hub/run_lines_test.cpp hub/seisekitime1_test.cpp
  platform/design_canvas_test.cpp platform/portaudio_sound_player_test.cpp platform/qt_services_test.cpp
  platform/top_window_test.cpp platform/window_kit_test.cpp
  roster/name_rows_test.cpp roster/namesel_test.cpp
  shell/installation_folder_test.cpp shell/new_installation_test.cpp shell/program_options_test.cpp
  shell/shell_windows_test.cpp shell/start_up_test.cpp shell/student_loop_test.cpp
  sound/sound_cues_test.cpp
  teacher/frmdata_test.cpp teacher/frmtimedata_test.cpp
  tools/launcher_test.cpp)
add_executable(tsubura_window_tests ${TSUBURA_WINDOW_TESTS} test_support.cpp test_main.cpp program_run.cpp pdf_reading.cpp
  ${PROJECT_SOURCE_DIR}/tools/launcher/program_list.cpp)
target_include_directories(tsubura_window_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tools/launcher)
target_link_libraries(tsubura_window_tests PRIVATE tsubura_windows Qt6::Test GTest::gtest GTest::gmock)
set_target_properties(tsubura_window_tests PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
target_compile_definitions(tsubura_window_tests PRIVATE
  TSUBURA_DATA_TOOL="$<TARGET_FILE:tsubura-data>" TSUBURA_RENDER_DIR="${CMAKE_BINARY_DIR}/renders")
add_dependencies(tsubura_window_tests tsubura-data)
if(TSUBURA_WINE)
  # Wine's sound goes to ALSA on the Unix side, which reads its configuration from HOME: the null
  # device, so the sound test plays on a machine without a sound card, and silently.
  set(wine_home "${CMAKE_CURRENT_BINARY_DIR}/wine-home")
  file(WRITE "${wine_home}/.asoundrc" "pcm.!default { type null }\n")
  add_test(NAME tsubura_window_tests COMMAND ${TSUBURA_WINE} $<TARGET_FILE:tsubura_window_tests>)
  set_tests_properties(tsubura_window_tests PROPERTIES ENVIRONMENT "WINEDEBUG=-all;QT_QPA_PLATFORM=offscreen;HOME=${wine_home}")
endif()

# Writes and lists results files the same way on every system (scripts/windows-interchange-check).
add_executable(results_file_probe interchange/results_file_probe.cpp)
target_link_libraries(results_file_probe PRIVATE tsubura_core)
set_target_properties(results_file_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

# The data tool's tests and the school's set-up run this build's tsubura-data.exe and tsubura.exe
# under Wine; the set-up drives the windows, so a QApplication main. Tests that need other
# accounts, modes, groups, resource limits, mounts or symbolic links say why they are skipped.
add_executable(tsubura_tool_tests tools/tsubura_data_test.cpp tools/command_line_test.cpp tools/school_setup_test.cpp
  tools/tool_run.cpp test_support.cpp program_run.cpp pdf_reading.cpp test_main.cpp)
target_include_directories(tsubura_tool_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tsubura_tool_tests PRIVATE tsubura_windows Qt6::Test GTest::gtest GTest::gmock)
target_compile_definitions(tsubura_tool_tests PRIVATE
  TSUBURA_DATA_TOOL="$<TARGET_FILE:tsubura-data>"
  TSUBURA_PROGRAM="$<TARGET_FILE:tsubura>"
  TSUBURA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
  TSUBURA_RENDER_DIR="${CMAKE_BINARY_DIR}/renders")
set_target_properties(tsubura_tool_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
add_dependencies(tsubura_tool_tests tsubura-data tsubura)
if(TSUBURA_WINE)
  # The tool's sound check looks through Wine's HOME, not the HOME a test gives the tool: the
  # window tests' null device stands for a sound card there.
  add_test(NAME tsubura_tool_tests COMMAND ${TSUBURA_WINE} $<TARGET_FILE:tsubura_tool_tests>)
  set_tests_properties(tsubura_tool_tests PROPERTIES ENVIRONMENT "WINEDEBUG=-all;HOME=${wine_home}")
endif()
