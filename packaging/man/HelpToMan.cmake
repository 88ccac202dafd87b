# Writes one tool's man page with help2man from its --help and --version.
#   cmake -DHELP2MAN=... -DTOOL=<program> -DNAME=<what it does> -DOUTPUT=<page> -P HelpToMan.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
# In help2man's default locale, C, every non-ASCII character of the help becomes "?".
execute_process(COMMAND ${HELP2MAN} --locale=C.UTF-8 --no-info --section 1 --name ${NAME} --output ${OUTPUT} ${TOOL}
                COMMAND_ERROR_IS_FATAL ANY)
