# The window's pieces that need no window: ink canvas, recognition, the
# picture of what the network saw and where the network is found. The main
# build, the Windows build and the web build all take them from here.
add_library(zorvik_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/InkCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Recognition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawingList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Adaptation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaughtFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Learner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Explanation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkLookup.cpp
)
target_include_directories(zorvik_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# A program run from this build tree also finds the network in the sources.
get_filename_component(zorvik_source_root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/NetworkLookup.cpp PROPERTIES COMPILE_DEFINITIONS
  "ZORVIK_BUILD_BIN_DIR=\"${CMAKE_RUNTIME_OUTPUT_DIRECTORY}\";ZORVIK_SOURCE_DIR=\"${zorvik_source_root}\"")
target_link_libraries(zorvik_core PUBLIC zorvik_platform zorvik_net)
