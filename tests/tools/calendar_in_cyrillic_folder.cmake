# lunokrai-scan.exe writes its calendar into a folder with Cyrillic letters:
# the path is checked and written through Windows' wide API, never the
# code page's narrow one.
#   cmake -DRUN=<emulator> -DPROGRAM=<lunokrai-scan.exe> -DWORK=<folder> -P calendar_in_cyrillic_folder.cmake
file(REMOVE_RECURSE "${WORK}")
set(folder "${WORK}/Календарь Лунокрая")
file(MAKE_DIRECTORY "${folder}")
set(calendar "${folder}/год 2013.ics")
execute_process(COMMAND ${RUN} "${PROGRAM}" --events holidays --ics "${calendar}" 2013
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}, expected 0; standard error:\n${err}")
endif()
if(NOT EXISTS "${calendar}")
  message(FATAL_ERROR "no calendar at ${calendar}")
endif()
file(READ "${calendar}" text)
if(NOT text MATCHES "^BEGIN:VCALENDAR" OR NOT text MATCHES "END:VCALENDAR")
  message(FATAL_ERROR "not a calendar:\n${text}")
endif()
# A folder that is not there is still told as such.
execute_process(COMMAND ${RUN} "${PROGRAM}" --ics "${WORK}/Нет такой папки/год.ics" 2013
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "Нет такой папки/год.ics: No such file or directory")
  message(FATAL_ERROR "a missing folder: exit status ${status}, standard error:\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
