@echo off
rem The large-variable test set on this Windows machine, as tools/main-job
rem runs it on the build machine: spanone, spanmix, spanslow and the
rem launcher spangrow.exe, each with its output as it comes, then a summary
rem line per program; the same as JUnit XML and CSV in reports\ beside this
rem file. The programs make their files in d:\temp (about 4.3 GB free).
rem programs\spankit.exe takes the steps that need a clock with seconds,
rem numbers past 2**31, a hash or text work, which cmd has not.
rem   run-tests.cmd [--time-limit SECONDS] [PROGRAM...]      (--help: usage)
setlocal EnableExtensions DisableDelayedExpansion
set "kit=%~dp0"
set "bin=%kit%programs"
set "reports=%kit%reports"
set "work=%kit%reports\work"
set "tool=%kit%programs\spankit.exe"
set "time_limit=3600"
set "only="

:options
if "%~1"=="" goto options_done
if "%~1"=="--help" goto usage
if "%~1"=="-h" goto usage
if "%~1"=="/?" goto usage
if "%~1"=="--time-limit" goto option_time_limit
set "only=%only% %1"
shift
goto options
:option_time_limit
set "time_limit=%~2"
shift
shift
goto options

:usage
"%tool%" usage
exit /b 0

:options_done
if not exist "%tool%" goto no_tool
rem The programs and the launcher's real program (in programs\.libs) find
rem libzyntra-7.dll here.
set "PATH=%bin%;%PATH%"
set "library=libzyntra-7.dll"
if exist "%bin%\library.txt" for /f "usebackq delims=" %%L in ("%bin%\library.txt") do set "library=%%L"
"%tool%" start "%work%" "%reports%" "%kit%." "%bin%\%library%" "%time_limit%" %only%
set "status=%ERRORLEVEL%"
if "%status%"=="2" exit /b 2
if not "%status%"=="0" goto finish
for /f "usebackq delims=" %%P in ("%work%\planned.txt") do call :run_one %%P
:finish
"%tool%" finish "%work%" "%reports%"
exit /b %ERRORLEVEL%

:run_one
"%tool%" run "%work%" %1
goto :eof

:no_tool
echo run-tests: programs\spankit.exe is not beside run-tests.cmd: copy the whole folder of the run kit 1>&2
exit /b 2
