# Writes one tool's man page with help2man from its --help and --version.
#   cmake -DHELP2MAN=... -DTOOL=<program> -DNAME=<what it does> -DVERSION=<x.y.z> -DOUTPUT=<page> -P HelpToMan.cmake
# A tool that still prints its usage on standard error and has no --version
# gets a page made from that usage and the project's version, with a warning,
# rather than breaking the build.
set(ENV{QT_QPA_PLATFORM} offscreen)
# In help2man's default locale, C, every non-ASCII character of the help becomes "?".
set(help2man ${HELP2MAN} --locale=C.UTF-8 --no-info --section 1 --name ${NAME} --output ${OUTPUT})
execute_process(COMMAND ${help2man} ${TOOL} RESULT_VARIABLE failed ERROR_VARIABLE why)
if(failed)
  message(WARNING "${why}${TOOL}: its man page is made from the usage it prints on standard error.")
  execute_process(COMMAND ${help2man} --no-discard-stderr --version-string ${VERSION} ${TOOL} COMMAND_ERROR_IS_FATAL ANY)
endif()
