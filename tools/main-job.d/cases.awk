# The cases of one program's run, from what it printed, for tools/main-job.
#
#   awk -f cases.awk -v titles=FILE -v single=NAME -v verdict=TEXT
#       -v success=LINE -v exited_ok=0|1 -v stop_result=failed|error|skipped
#       -v end_message=TEXT -v not_run=TEXT -v bodies=PREFIX OUTPUT
#
# titles: the progress text of each case, one a line, in run order. A case
# line starts with its progress text; its verdict (`verdict`, "ok." or "ok")
# or "N failures" completes it. A program given `single` instead (the
# launcher) has one case of that name, its whole run: passed when it exited
# 0 and printed the line `success`.
# Prints one line per case, fields apart by the unit separator:
#   name, result (passed, failed, error, skipped), message
# and writes the body of each case that did not pass to PREFIX<n> (n from 1);
# the message is the body's first line.
#
# A case passed when its line shows the verdict and nothing else. One that
# shows anything else failed, with what it printed after its progress text
# as the body, or else the lines that belong to no case (spanslow's error
# line comes before its unflushed progress text). The one case that takes
# the program's end (the case it was running: its progress text without a
# verdict, or else the first case it never printed, when none failed) gets
# stop_result (failed when the program ended badly, error when the job
# stopped it, skipped when it never ran) with end_message; the later ones are
# skipped with not_run. When every case passed but the program did not exit
# 0, the last one takes its end; a program that exited 0 without printing a
# case failed that case.
BEGIN {
  US = "\037"
  n = 0
  if (single != "") { n = 1; name[1] = single }
  else while ((getline t < titles) > 0) {
    title[++n] = t
    name[n] = t
    sub(/^\*\*\* /, "", name[n])
    sub(/\.\.\.$/, "", name[n])
  }
  current = 0
  outside = ""
}

function add(k, text) { said[k] = said[k] == "" ? text : said[k] "\n" text }

{
  sub(/\r$/, "")
  line = $0
  if (single != "") {
    if (line == success) printed_success = 1
    if (line != "") add(1, line)
    next
  }
  for (k = 1; k <= n; k++)
    if (index(line, title[k]) == 1) {
      seen[k] = 1
      current = k
      line = substr(line, length(title[k]) + 1)
      break
    }
  if (current && !closed[current]) {
    if (line == verdict && said[current] == "") { closed[current] = 1; ok[current] = 1 }
    else if (line ~ /^[0-9]+ failures$/) closed[current] = 1
    else if (line != "") add(current, line)
    next
  }
  if (line != "" && line !~ /^\*\*\* / && line !~ /^[0-9]+ errors detected! Sorry!$/)
    outside = outside == "" ? line : outside "\n" line
}

# The text of a case that takes the program's end: what it printed, or for
# a program the job stopped, why, and then what it printed.
function end_text(k,    text) {
  text = said[k] != "" ? said[k] : outside
  if (text == "") return end_message
  return stop_result == "error" ? end_message "\n" text : text
}

function set(k, result, text) { res[k] = result; body[k] = text }

END {
  if (single != "") {
    if (exited_ok && printed_success) set(1, "passed", "")
    else if (exited_ok) set(1, "failed", "exited 0 without printing \"" success "\"")
    else set(1, stop_result, end_text(1))
  } else {
    taken = 0
    for (k = 1; k <= n; k++) {
      if (seen[k] && closed[k]) {
        if (ok[k]) set(k, "passed", "")
        else { set(k, "failed", said[k] != "" ? said[k] : outside); taken = 1 }
      } else if (seen[k] && !taken) {
        set(k, stop_result == "skipped" ? "failed" : stop_result, end_text(k))
        taken = 1
      } else if (exited_ok) {
        set(k, "failed", "not reported: the program exited 0 without printing this case")
      } else if (!taken) {
        set(k, stop_result, end_text(k))
        taken = 1
      } else {
        set(k, "skipped", not_run)
      }
    }
    if (!exited_ok && !taken) set(n, "failed", end_message " after this case passed")
  }
  for (k = 1; k <= n; k++) {
    message = body[k]
    sub(/\n.*/, "", message)
    if (res[k] != "passed" && res[k] != "skipped") {
      printf "%s", body[k] > (bodies k)
      close(bodies k)
    }
    printf "%s%s%s%s%s\n", name[k], US, res[k], US, message
  }
}
