# Installs the build into a fresh prefix, checks that everything a user needs
# is there and named in the install manifest, then uninstalls by the manifest
# and checks that nothing is left behind.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty dir> -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(id io.github.zorvik.zorvik)
set(expected share/zorvik/number_train.net share/doc/zorvik/copyright
    share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
    share/icons/hicolor/scalable/apps/${id}.svg)
foreach(program zorvik zorvik-recognize zorvik-diagram zorvik-screenshot zorvik-train)
  list(APPEND expected bin/${program} share/man/man1/${program}.1)
endforeach()
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()

file(STRINGS ${BUILD}/install_manifest.txt manifest)
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
  if(NOT ${PREFIX}/${file} IN_LIST manifest)
    message(FATAL_ERROR "installed but missing from install_manifest.txt: ${file}")
  endif()
endforeach()

# The copyright file carries our licence and the attribution of the real
# handwriting the network learnt from, saying that the data was changed.
file(READ ${PREFIX}/share/doc/zorvik/copyright copyright)
foreach(part "MIT License" "UNIPEN" "doi:10.5281/zenodo.1195803" "CC BY 4.0" "The data was changed")
  string(FIND "${copyright}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the copyright file lacks '${part}':\n${copyright}")
  endif()
endforeach()

# The entry starts the program from the PATH and names the installed icon.
file(READ ${PREFIX}/share/applications/${id}.desktop entry)
foreach(line "Exec=zorvik" "Icon=${id}")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}:\n${entry}")
  endif()
endforeach()

# Uninstalling as the README says removes every file that was installed.
file(REMOVE ${manifest})
file(GLOB_RECURSE left RELATIVE ${PREFIX} ${PREFIX}/*)
if(left)
  message(FATAL_ERROR "left behind after removing what install_manifest.txt lists: ${left}")
endif()
