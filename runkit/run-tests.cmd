@echo off
rem The large-variable test set on this Windows machine, as tools/main-job
rem runs it on the build machine: spanone, spanmix, spanslow and the
rem launcher spangrow.exe, each with its output as it comes, then a summary
rem line per program; the same as JUnit XML and CSV in reports\ beside this
rem file. The programs make their files in d:\temp (about 4.3 GB free;
rem README.txt says how to make a drive d: where there is none).
rem programs\spanrun.exe, the main job's own runner, runs them and reads
rem the options (run-tests.cmd --help).
rem   run-tests.cmd [--time-limit SECONDS] [PROGRAM...]
setlocal EnableExtensions DisableDelayedExpansion
set "kit=%~dp0"
set "bin=%kit%programs"
set "tool=%kit%programs\spanrun.exe"
if not exist "%tool%" goto no_tool
rem The programs and the launcher's real program (in programs\.libs) find
rem libzyntra-7.dll here.
set "PATH=%bin%;%PATH%"
set "library=libzyntra-7.dll"
if exist "%bin%\library.txt" for /f "usebackq delims=" %%L in ("%bin%\library.txt") do set "library=%%L"
rem The arguments go to the runner as they are, which takes only the names
rem of the programs and its options and refuses anything else. They come
rem once, last, after quotes that close: a quoted argument stays one, and
rem no special character in it acts (cmd has no way to hand them on
rem unread: one escaped outside quotes acts here).
"%tool%" kit "%kit%." "%bin%\%library%" %*
exit /b %ERRORLEVEL%

:no_tool
echo run-tests: programs\spanrun.exe is not beside run-tests.cmd: copy the whole folder of the run kit 1>&2
exit /b 2
