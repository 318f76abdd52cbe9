#!/usr/bin/perl
# Runs a command as a terminal's shell runs one in its foreground: in the process group that this process leads,
# when started by setsid, with the signals at their defaults, whatever this one inherited. It writes into
# FOLDER: group, the group's number, to which a terminal sends its signals; pid, the command's; ended, how the
# command ended, "exit STATUS" or "signal NAME", which a shell cannot tell apart when the status is 128 and
# more; mark, the mark that it gives the command in LUMAVEIL_RUNS, as a run marks what it starts; and
# left_running, what the command started that still runs, but Wine's services: a command is to return only once
# all that it started has ended. It exits as a shell reports the command's status.
# Usage: setsid as_foreground.pl FOLDER command...
use strict;
use warnings;
use Config;
use File::Basename;
use POSIX ();

my ($folder, @command) = @ARGV;
my @signals = qw(HUP INT TERM);
$SIG{$_} = 'IGNORE' for @signals;

# Usage: note name line...
sub note {
  my $name = shift;
  open(my $file, '>', "$folder/$name") or die "Cannot write $folder/$name: $!\n";
  print $file @_;
  close $file;
}

note('group', "$$\n");
# Its number and when it started, which numbers used again do not share.
open(my $stat, '<', "/proc/$$/stat") or die "Cannot read /proc/$$/stat: $!\n";
my $mark = "$$-" . (split ' ', (<$stat> =~ s/.*\) //r))[19];
note('mark', "$mark\n");
my $pid = fork() // die "Cannot start $command[0]: $!\n";
if ($pid == 0) {
  $SIG{$_} = 'DEFAULT' for @signals;
  $ENV{LUMAVEIL_RUNS} = join ' ', grep { length } $ENV{LUMAVEIL_RUNS} // '', $mark;
  no warnings "exec";
  exec { $command[0] } @command or print STDERR "Cannot start $command[0]: $!\n";
  POSIX::_exit(127);
}
note('pid', "$pid\n");
waitpid($pid, 0);
my $status = $?;
my $signal = $status & 127;
my @names = split ' ', $Config{sig_name};
note('ended', $signal ? "signal $names[$signal]\n" : "exit " . ($status >> 8) . "\n");
open(my $running, '-|', dirname(__FILE__) . '/left_running.sh', $mark) or die "Cannot list what runs: $!\n";
note('left_running', <$running>);
exit($signal ? 128 + $signal : $status >> 8);
