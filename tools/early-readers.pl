#!/usr/bin/perl
# Finds, in shell scripts, every pipeline into a reader that may quit before
# its writer is done: grep with -q, -m or -l (or their long names), head,
# sed with a q or Q command, awk with an exit outside its END. Under
# pipefail the writer then dies of SIGPIPE, the pipeline fails, and a check
# built on it reads a failure. A reader that reads all (grep -c, sed -n 1p,
# an awk whose exit is in its END) passes.
#   early-readers.pl FILE...
# Prints "FILE:LINE: ..." for each and ends with status 1 when any is found,
# 2 when a file cannot be read. It reads the shell's own grammar as far as
# pipelines need: quotes, escapes, comments, continued lines, here-documents,
# $( ), backquotes, <( ) and subshells, a pipeline carried on after a | at a
# line's end, |&, and a reader behind `command`, `env` with its settings, a
# variable's setting or a full path.
use strict;
use warnings;

die "usage: early-readers.pl FILE...\n" unless @ARGV;

my ($file, $text, $at, $line, @found, @heredocs);

# The reader's words (quotes taken off) when they quit early: what it is.
sub early_reader {
    my @w = @_;
    shift @w while @w && $w[0] =~ /^[A-Za-z_][A-Za-z0-9_]*=/;
    while (@w) {
        my $name = $w[0] =~ s{.*/}{}r;
        if ($name eq 'command') {
            shift @w;
            shift @w while @w && $w[0] =~ /^-/;
        } elsif ($name eq 'env') {
            shift @w;
            while (@w) {
                if ($w[0] eq '--') { shift @w; last }
                if ($w[0] =~ /^(-u|--unset|-C|--chdir|-S|--split-string)$/) { splice @w, 0, 2; next }
                last unless $w[0] =~ /^-/ || $w[0] =~ /^[A-Za-z_][A-Za-z0-9_]*=/;
                shift @w;
            }
        } else {
            last;
        }
    }
    return undef unless @w;
    my ($name, @args) = @w;
    $name =~ s{.*/}{};
    return 'head' if $name eq 'head';
    if ($name =~ /^[ef]?grep$/) {
        while (@args) {
            my $a = shift @args;
            last if $a eq '--';
            if ($a =~ /^--(quiet|silent|max-count|files-with(out)?-match(es)?)\b/) { return "$name $a" }
            if ($a =~ /^--(regexp|file)$/) { shift @args; next }
            next unless $a =~ /^-([^-].*)$/;
            for my $c (split //, $1) {
                return "$name $a" if $c =~ /[qmlL]/;
                if ($c =~ /[efABCdD]/) {
                    shift @args if $a =~ /\Q$c\E$/;
                    last;
                }
            }
        }
        return undef;
    }
    if ($name eq 'sed') {
        my @scripts;
        while (@args) {
            my $a = shift @args;
            if ($a eq '-e' || $a eq '--expression') { push @scripts, shift(@args) // ''; next }
            if ($a =~ /^(?:-e|--expression=)(.+)$/) { push @scripts, $1; next }
            return undef if $a =~ /^(-f|--file)/;
            next if $a =~ /^-/;
            push @scripts, $a unless grep { defined } @scripts;
            last;
        }
        for (@scripts) {
            # q or Q as a command: first, after ; { } or a newline, or after
            # an address (a line, $, /regex/), and then the script's end.
            return "sed '$_'" if /(?:^|[;{}\n0-9\$\/])\s*[qQ]\s*[0-9]*\s*(?:[;}\n]|$)/;
        }
        return undef;
    }
    if ($name =~ /^[gmn]?awk$/) {
        while (@args) {
            my $a = shift @args;
            if ($a eq '-F' || $a eq '-v') { shift @args; next }
            return undef if $a =~ /^-f/;
            next if $a =~ /^-/;
            # exit before any END: it ends the reading.
            my $exit = $a =~ /\bexit\b/ ? $-[0] : -1;
            my $end = $a =~ /\bEND\b/ ? $-[0] : -1;
            return "awk '$a'" if $exit >= 0 && ($end < 0 || $exit < $end);
            return undef;
        }
    }
    return undef;
}

sub peek { substr($text, $at, $_[0] // 1) }

# The here-documents whose bodies start after the line read now.
sub skip_heredocs {
    while (my $h = shift @heredocs) {
        my ($delimiter, $tabs) = @$h;
        while ($at < length $text) {
            my $end = index($text, "\n", $at);
            $end = length $text if $end < 0;
            my $body = substr($text, $at, $end - $at);
            $at = $end + 1;
            $line++;
            $body =~ s/^\t+// if $tabs;
            last if $body eq $delimiter;
        }
    }
}

# Reads commands until TERMINATOR (")" or "`", or the end); records every
# command that follows a pipe and quits early.
sub commands {
    my ($terminator) = @_;
    my (@words, $word, $piped, $target, $start, $paren);
    $paren = 0;
    my $end_word = sub {
        return unless defined $word;
        if ($target) { $target = 0 } else { push @words, $word }
        undef $word;
    };
    my $end_command = sub {
        $end_word->();
        # Reserved words before a command name make no reader.
        shift @words while @words && $words[0] =~ /^(\{|\}|!|if|then|else|elif|do|while|until|time)$/;
        if ($piped && @words) {
            my $what = early_reader(@words);
            if (defined $what) {
                $what =~ s/\s+/ /g;
                push @found, "$file:$start: a pipeline into a reader that quits early ($what)";
            }
        }
        $piped = 0 if @words;
        @words = ();
        undef $start;
    };
    my $add = sub { $word //= ''; $word .= $_[0]; $start //= $line };
    while ($at < length $text) {
        my $c = peek;
        if ($c eq "\\") {
            if (peek(2) eq "\\\n") { $at += 2; $line++; next }
            $add->(substr($text, $at + 1, 1));
            $at += 2;
        } elsif ($c eq "\n") {
            $at++;
            $line++;
            $end_word->();
            skip_heredocs();
            # A pipe at the line's end carries the pipeline on: with no
            # word since, the pipe stays for the next line's command.
            $end_command->();
        } elsif ($c =~ /[ \t]/) {
            $at++;
            $end_word->();
        } elsif ($c eq '#' && !defined $word) {
            my $end = index($text, "\n", $at);
            $at = $end < 0 ? length $text : $end;
        } elsif ($c eq "'") {
            my $end = index($text, "'", $at + 1);
            $end = length $text if $end < 0;
            my $quoted = substr($text, $at + 1, $end - $at - 1);
            $line += ($quoted =~ tr/\n//);
            $add->($quoted);
            $at = $end + 1;
        } elsif ($c eq '"') {
            $at++;
            $add->(double_quoted());
        } elsif (peek(2) eq "\$'") {
            $at += 2;
            my $quoted = '';
            while ($at < length $text && peek ne "'") {
                $quoted .= peek eq "\\" ? substr($text, $at++, 2) : peek;
                $line++ if peek eq "\n";
                $at++;
            }
            $at++;
            $add->($quoted);
        } elsif (peek(2) eq '$(' || peek(2) =~ /^[<>]\($/ || $c eq '`' && ($terminator // '') ne '`') {
            $at += $c eq '`' ? 1 : 2;
            commands($c eq '`' ? '`' : ')');
            $add->('$(...)');
        } elsif (peek(2) eq '${') {
            $add->(braced());
        } elsif ($c eq '(' && defined $word) {
            # A regex or a pattern: ^(a|b) or @(a|b).
            $paren++;
            $add->($c);
            $at++;
        } elsif ($c eq ')' && $paren) {
            $paren--;
            $add->($c);
            $at++;
        } elsif ($c eq '|' && $paren) {
            $add->($c);
            $at++;
        } elsif ($c eq '(') {
            $at++;
            $end_command->();
            commands(')');
            $add->('(...)');
        } elsif ($c eq ')' || $c eq '`') {
            $at++;
            if (defined $terminator && $c eq $terminator) {
                $end_command->();
                return;
            }
            $end_command->();
        } elsif ($c eq '|') {
            if (peek(2) eq '||') { $at += 2; $end_command->(); $piped = 0; next }
            $at += peek(2) eq '|&' ? 2 : 1;
            $end_command->();
            $piped = 1;
        } elsif ($c eq ';' || $c eq '&') {
            if (peek(2) eq '&>') { $at += 2; $end_word->(); $target = 1; next }
            $at += peek(2) =~ /^(;;|&&)$/ ? 2 : 1;
            $end_command->();
            $piped = 0;
        } elsif ($c eq '<' || $c eq '>') {
            # A redirection: its number and target are no words of the
            # command; a here-document's body is skipped.
            $word = undef if defined $word && $word =~ /^[0-9]+$/;
            $end_word->();
            if (peek(3) eq '<<<') { $at += 3 }
            elsif (peek(2) eq '<<') {
                $at += 2;
                my $tabs = peek eq '-' ? ($at++, 1) : 0;
                $at++ while peek =~ /[ \t]/;
                my ($delimiter) = substr($text, $at) =~ /^(['"]?)([^\s;&|<>]+)/ ? ($2) : ('');
                $at += length($1 // '') + length $delimiter;
                $delimiter =~ s/['"]//g;
                push @heredocs, [$delimiter, $tabs];
                next;
            } else {
                $at++;
                $at++ while peek =~ /[>&|]/ && peek(2) ne '&&';
            }
            $target = 1;
        } else {
            $add->($c);
            $at++;
        }
    }
    $end_command->();
}

# After an opening ", up to and past its closing one: the text, with what
# $( ) and backquotes inside run read as commands.
sub double_quoted {
    my $s = '';
    while ($at < length $text) {
        my $c = peek;
        if ($c eq '"') { $at++; last }
        if ($c eq "\\") { $s .= substr($text, $at + 1, 1); $line++ if substr($text, $at + 1, 1) eq "\n"; $at += 2; next }
        if (peek(2) eq '$(' || $c eq '`') {
            $at += $c eq '`' ? 1 : 2;
            commands($c eq '`' ? '`' : ')');
            $s .= '$(...)';
            next;
        }
        if (peek(2) eq '${') { $s .= braced(); next }
        $line++ if $c eq "\n";
        $s .= $c;
        $at++;
    }
    return $s;
}

# ${...}, nested braces and quotes inside taken whole.
sub braced {
    my $start = $at;
    my $depth = 0;
    while ($at < length $text) {
        my $c = peek;
        if ($c eq "\\") { $at += 2; next }
        if ($c eq "'") { my $end = index($text, "'", $at + 1); $at = $end < 0 ? length $text : $end + 1; next }
        $line++ if $c eq "\n";
        $depth++ if $c eq '{';
        $at++;
        last if $c eq '}' && --$depth == 0;
    }
    return substr($text, $start, $at - $start);
}

my $status = 0;
for (@ARGV) {
    $file = $_;
    open my $in, '<', $file or do { print STDERR "early-readers.pl: cannot read $file: $!\n"; $status = 2; next };
    $text = do { local $/; <$in> };
    ($at, $line, @heredocs) = (0, 1);
    commands(undef);
}
print "$_\n" for @found;
exit($status || (@found ? 1 : 0));
