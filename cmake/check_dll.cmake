# Fails unless DLL exports exactly the five functions of a COM server and imports only what Windows ships.
set(expected_exports DllCanUnloadNow DllGetClassObject DllMain DllRegisterServer DllUnregisterServer)
set(system_dlls advapi32 gdi32 gdiplus kernel32 msvcrt ntdll ole32 oleaut32 user32)

# In English, whatever the language of the caller: objdump translates what is read here.
set(ENV{LC_ALL} C)
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)

string(REGEX MATCH "Name Pointer\\] Table[^\n]*(\n\t[^\n]*)*" table "${dump}")
string(REGEX MATCHALL "[^ \n]+\n" exports "${table}\n")
list(POP_FRONT exports)  # The end of the heading.
list(TRANSFORM exports STRIP)
if(NOT exports STREQUAL expected_exports)
  message(SEND_ERROR "The DLL exports '${exports}', not '${expected_exports}'")
endif()

string(TOLOWER "${dump}" dump)
string(REGEX MATCHALL "dll name: [^\n]+" imports "${dump}")
list(TRANSFORM imports REPLACE "dll name: |\\.dll$" "")
if(NOT imports)
  message(SEND_ERROR "Found no import table")
endif()
list(REMOVE_ITEM imports ${system_dlls})
if(imports)
  message(SEND_ERROR "The DLL imports '${imports}', which Windows does not ship")
endif()
