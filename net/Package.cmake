# Installs the wrapper as the CMake package ZyxFann: its headers, the two
# static libraries and the package files, all in the Development component.
add_library(ZyxFann INTERFACE)
target_link_libraries(ZyxFann INTERFACE zorvik_net)

include(CMakePackageConfigHelpers)
set(zyxfann_cmake_dir lib/cmake/ZyxFann)
install(TARGETS ZyxFann zorvik_net zorvik_platform EXPORT ZyxFannTargets
  ARCHIVE DESTINATION lib COMPONENT Development)
install(FILES ZyxFann.h ZyxFannErrors.h fann.h
  ${PROJECT_SOURCE_DIR}/platform/Bitmap.h ${PROJECT_SOURCE_DIR}/platform/Canvas.h ${PROJECT_SOURCE_DIR}/platform/Color.h
  ${PROJECT_SOURCE_DIR}/platform/Geometry.h ${PROJECT_SOURCE_DIR}/platform/Errors.h
  DESTINATION include/zyxfann COMPONENT Development)
install(EXPORT ZyxFannTargets NAMESPACE ZyxFann:: DESTINATION ${zyxfann_cmake_dir} COMPONENT Development)
configure_package_config_file(ZyxFannConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/ZyxFannConfig.cmake
  INSTALL_DESTINATION ${zyxfann_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ZyxFannConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZyxFannConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/ZyxFannConfigVersion.cmake
  DESTINATION ${zyxfann_cmake_dir} COMPONENT Development)
