#!/usr/bin/env perl
# What tools/supervise.sh does to the processes below one of its own, in
# one process each time, reading /proc:
#   processes.pl list ROOT
#     prints "PID IGNORES" for each process below ROOT, parents before
#     their children, IGNORES 1 where it ignores SIGTERM;
#   processes.pl end ROOT GRACE_S
#     ends every process below ROOT: SIGTERM, with SIGCONT so that a
#     stopped one acts on it, to each as it is first seen, so that one
#     started meanwhile gets it too; SIGKILL to each still there GRACE_S
#     after its SIGTERM, or half a second after it once only processes that
#     ignore SIGTERM are left. Prints a line naming each one killed, once all have ended:
#     a word that cannot be written yet (a pipe held full) holds up nothing;
#   processes.pl stop ROOT
#     stops (SIGSTOP) every process below ROOT, parents before their
#     children, until all are stopped (2 s at most); prints the pids of
#     those that were stopped already, which the run stopped itself;
#   processes.pl cont ROOT [PID...]
#     continues (SIGCONT) every process below ROOT but the PIDs given,
#     children before their parents.
# Zombies are left out, and so are this process and, when it runs in a
# shell's $( ), that subshell.
use strict;
use warnings;
use Time::HiRes qw(time sleep);

my ($verb, $root, @rest) = @ARGV;
defined $root && $root =~ /^\d+$/ or die "usage: tools/processes.pl list|end|stop|cont ROOT ...\n";

# The processes below ROOT, parents first: [pid, state, ignores SIGTERM,
# start time]; the start time tells a pid used again from the one seen.
sub below {
    my %children;
    opendir(my $proc, "/proc") or die "processes.pl: cannot read /proc: $!\n";
    for my $pid (grep { /^\d+$/ } readdir $proc) {
        next if $pid == $$ || ($pid == getppid() && $pid != $root);
        open(my $f, "<", "/proc/$pid/stat") or next;
        my $stat = <$f> // next;
        # The name may hold spaces and parentheses: the fields follow its
        # last ")".
        $stat =~ /^.*\) (\S) (\d+)(?: \S+){17} (\d+)/s or next;
        push @{ $children{$2} }, [ $pid, $1, $3 ] unless $1 eq "Z" || $1 eq "X";
    }
    my @found;
    my @todo = ($root);
    while (defined(my $parent = shift @todo)) {
        for my $child (@{ $children{$parent} // [] }) {
            my ($pid, $state, $started) = @$child;
            push @todo, $pid;
            my $ignores = 0;
            if (open(my $f, "<", "/proc/$pid/status")) {
                while (<$f>) { $ignores = (hex($1) >> 14) & 1 if /^SigIgn:\s+([0-9a-f]+)/ }
            }
            push @found, [ $pid, $state, $ignores, $started ];
        }
    }
    return @found;
}

# PID: its command line, for a message.
sub command_line {
    my ($pid) = @_;
    my $line = "";
    if (open(my $f, "<", "/proc/$pid/cmdline")) {
        local $/;
        $line = <$f> // "";
    }
    $line =~ s/\0+$//;
    $line =~ tr/\0/ /;
    return $line ne "" ? $line : "?";
}

if ($verb eq "list") {
    print "$_->[0] $_->[2]\n" for below();
} elsif ($verb eq "end") {
    my ($grace) = @rest;
    defined $grace or die "usage: tools/processes.pl end ROOT GRACE_S\n";
    my (%termed, %told, %killed, @said);
    my $begun = time;
    while (1) {
        my @left = below();
        last unless @left;
        my $now = time;
        for my $p (@left) {
            my $key = "$p->[0] $p->[3]";
            if (exists $termed{$key}) {
                # Again each second: bash in a read may miss its trap when a
                # SIGCHLD comes with the SIGTERM, and reads on.
                next if $p->[2] || $now - $told{$key} < 1;
            } else {
                $termed{$key} = $now;
            }
            $told{$key} = $now;
            kill "TERM", $p->[0];
            kill "CONT", $p->[0];
        }
        my $only_ignoring = !grep { !$_->[2] } @left;
        for my $p (@left) {
            my $key = "$p->[0] $p->[3]";
            my $after = $now - $termed{$key};
            next if exists $killed{$key};
            my $why;
            # A clean-up that ignores SIGTERM (an rm of the X server's lock
            # file) has a moment to finish.
            if ($p->[2] && $only_ignoring && $after >= 0.5) {
                $why = "which ignores SIGTERM";
            } elsif ($after >= $grace) {
                $why = sprintf("still there %d ms after SIGTERM", $after * 1000);
            } else {
                next;
            }
            push @said, "SIGKILL to $p->[0] ($why): " . command_line($p->[0]);
            $killed{$key} = 1;
            kill "KILL", $p->[0];
        }
        if ($now - $begun > $grace + 10) {
            push @said, "processes still there after SIGKILL: " . join(" ", map { $_->[0] } @left);
            last;
        }
        sleep 0.02;
    }
    print "$_\n" for @said;
} elsif ($verb eq "stop") {
    my (%seen, %already);
    my $begun = time;
    while (1) {
        my $running = 0;
        for my $p (below()) {
            my ($pid, $state) = @$p;
            # Seen stopped at once: stopped by the run itself (a smoke
            # reading the screen), to be left so.
            $already{$pid} = 1 if !$seen{$pid}++ && $state eq "T";
            next if $state eq "T";
            # One held by a tracer (LeakSanitizer's check as a test ends)
            # stops once let go.
            kill "STOP", $pid;
            $running++ unless $state eq "t";
        }
        last if !$running || time - $begun > 2;
        sleep 0.01;
    }
    print "$_\n" for sort keys %already;
} elsif ($verb eq "cont") {
    my %skip = map { $_ => 1 } @rest;
    kill "CONT", $_ for grep { !$skip{$_} } reverse map { $_->[0] } below();
} else {
    die "usage: tools/processes.pl list|end|stop|cont ROOT ...\n";
}
