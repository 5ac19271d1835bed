#!/usr/bin/perl
# Finds, in shell scripts, every pipeline into a reader that may quit before
# its writer is done. Under pipefail the writer then dies of SIGPIPE, the
# pipeline fails, and a check built on it reads a failure. The readers it
# knows, and no others:
#   grep with -q, -m, -l or -L, or --quiet, --silent, --max-count,
#     --files-with-matches, --files-without-match or a prefix GNU grep takes
#     for one (--qui; grep 3.8's options); head; sed with a q or Q command;
#     awk with an exit before its END; read, which takes a line;
#   a while or until loop that a break, exit or return in it leaves;
#   a subshell ( ), a group { }, an if, case, for or select whose last
#     command that may read its input is one of the above (all may read but
#     a few builtins, as echo: { read -r head; cat; } reads all);
# each as it is or behind `command`, `env` with its settings, `exec`, `nice`,
# `stdbuf` or `timeout` with their options (and timeout's duration), a
# variable's setting, `!`, `time` or a full path. A reader that reads all
# (grep -c, sed -n 1p, an awk whose exit is in its END, a while read loop
# that runs to the input's end) passes. Not followed: a function or script
# called in a pipeline, what xargs, sh -c or eval runs (xargs itself reads
# all), other wrappers (nohup, sudo, ...), mapfile -n, and a $( ) that
# reads the input of the command it is in.
#   early-readers.pl FILE...
# Prints "FILE:LINE: ..." for each and ends with status 1 when any is found,
# 2 when a file cannot be read. It reads the shell's own grammar as far as
# pipelines need: quotes, escapes, comments, continued lines, here-documents
# (a quoted or backslashed delimiter and <<- too), $( ), backquotes, <( ),
# $(( )) and (( )), subshells, groups, the compound commands and case
# patterns, function bodies, a pipeline carried on after a | at a line's
# end, and |&.
use strict;
use warnings;

die "usage: early-readers.pl FILE...\n" unless @ARGV;

my ($file, $text, $at, $line, @found, @heredocs);

# Long options by name (GNU grep 3.8's, sed 4.9's): what each is (names of
# one option share it) and whether the next word is its value. As getopt
# reads them, a prefix that names one option only stands for it.
my %grep_options = (
    'after-context' => ['A', 1], 'basic-regexp' => ['G', 0], 'before-context' => ['B', 1],
    'binary-files' => ['binary-files', 1], 'byte-offset' => ['b', 0], binary => ['U', 0],
    context => ['C', 1], color => ['color', 0], colour => ['color', 0], count => ['c', 0],
    devices => ['D', 1], directories => ['d', 1], 'dereference-recursive' => ['R', 0],
    'extended-regexp' => ['E', 0], exclude => ['exclude', 1], 'exclude-from' => ['exclude-from', 1],
    'exclude-dir' => ['exclude-dir', 1], 'fixed-regexp' => ['F', 0], 'fixed-strings' => ['F', 0],
    file => ['f', 1], 'files-with-matches' => ['l', 0], 'files-without-match' => ['L', 0],
    'group-separator' => ['group-separator', 1], help => ['help', 0], include => ['include', 1],
    'ignore-case' => ['i', 0], 'no-ignore-case' => ['no-ignore-case', 0], 'initial-tab' => ['T', 0],
    'invert-match' => ['v', 0], label => ['label', 1], 'line-buffered' => ['line-buffered', 0],
    'line-number' => ['n', 0], 'line-regexp' => ['x', 0], 'max-count' => ['m', 1],
    'no-filename' => ['h', 0], 'no-group-separator' => ['no-group-separator', 0],
    'no-messages' => ['s', 0], null => ['Z', 0], 'null-data' => ['z', 0],
    'only-matching' => ['o', 0], 'perl-regexp' => ['P', 0], quiet => ['q', 0], silent => ['q', 0],
    recursive => ['r', 0], regexp => ['e', 1], text => ['a', 0], 'unix-byte-offsets' => ['u', 0],
    version => ['V', 0], 'with-filename' => ['H', 0], 'word-regexp' => ['w', 0],
);
my %sed_options = (
    expression => ['e', 1], file => ['f', 1], 'follow-symlinks' => ['follow-symlinks', 0],
    'in-place' => ['i', 0], 'line-length' => ['l', 1], 'null-data' => ['z', 0],
    'zero-terminated' => ['z', 0], posix => ['posix', 0], quiet => ['n', 0], silent => ['n', 0],
    'regexp-extended' => ['E', 0], separate => ['s', 0], sandbox => ['sandbox', 0],
    unbuffered => ['u', 0], debug => ['debug', 0], binary => ['b', 0], help => ['help', 0],
    version => ['version', 0],
);
# Commands that run the next one on their input: the letters whose value
# comes next, and their long options.
my %wrappers = (
    exec => ['a', {}],
    nice => ['n', { adjustment => ['n', 1], help => ['help', 0], version => ['version', 0] }],
    stdbuf => ['ioe', { input => ['i', 1], output => ['o', 1], error => ['e', 1], help => ['help', 0], version => ['version', 0] }],
    timeout => ['ks', { 'kill-after' => ['k', 1], signal => ['s', 1], foreground => ['foreground', 0],
        'preserve-status' => ['preserve-status', 0], verbose => ['v', 0], help => ['help', 0], version => ['version', 0] }],
);

# The option (from OPTIONS) that --GIVEN names, or undef: none or several.
sub long_option {
    my ($given, $options) = @_;
    return $options->{$given} if $options->{$given};
    my %named = map { $options->{$_}[0] => $options->{$_} } grep { index($_, $given) == 0 } keys %$options;
    return keys %named == 1 ? (values %named)[0] : undef;
}

# Takes a wrapper's options off the front of WORDS, up to its first operand
# as getopt reads them: VALUED holds the letters whose value comes next.
sub take_options {
    my ($words, $valued, $options) = @_;
    while (@$words && $words->[0] =~ /^-./) {
        my $a = shift @$words;
        last if $a eq '--';
        if ($a =~ /^--([^=]*)(=?)/) {
            my $option = long_option($1, $options);
            shift @$words if $option && $option->[1] && !$2;
            next;
        }
        for my $i (1 .. length($a) - 1) {
            next if index($valued, substr($a, $i, 1)) < 0;
            shift @$words if $i == length($a) - 1;
            last;
        }
    }
}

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
        } elsif ($wrappers{$name}) {
            shift @w;
            take_options(\@w, @{ $wrappers{$name} });
            shift @w if $name eq 'timeout';    # its duration
        } else {
            last;
        }
    }
    return undef unless @w;
    my ($name, @args) = @w;
    $name =~ s{.*/}{};
    return 'head' if $name eq 'head';
    return "@w" if $name eq 'read';
    if ($name =~ /^[ef]?grep$/) {
        while (@args) {
            my $a = shift @args;
            last if $a eq '--';
            if ($a =~ /^--([^=]*)(=?)/) {
                my $option = long_option($1, \%grep_options) or next;
                return "$name $a" if $option->[0] =~ /^[qmlL]$/;
                shift @args if $option->[1] && !$2;
                next;
            }
            next unless $a =~ /^-([^-].*)$/;
            my @letters = split //, $1;
            for my $i (0 .. $#letters) {
                return "$name $a" if $letters[$i] =~ /[qmlL]/;
                if ($letters[$i] =~ /[efABCdD]/) {
                    shift @args if $i == $#letters;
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
            if ($a =~ /^--([^=]*)(=?)(.*)$/s) {
                my ($given, $valued, $value) = ($1, $2, $3);
                my $option = long_option($given, \%sed_options) or next;
                return undef if $option->[0] eq 'f';
                $value = shift(@args) // '' if $option->[1] && !$valued;
                push @scripts, $value if $option->[0] eq 'e';
                next;
            }
            if ($a =~ /^-([^-].*)$/s) {
                my $letters = $1;
                for my $i (0 .. length($letters) - 1) {
                    my $c = substr($letters, $i, 1);
                    return undef if $c eq 'f';
                    last if $c eq 'i';    # the rest is its suffix
                    next unless $c =~ /[el]/;
                    my $value = $i < length($letters) - 1 ? substr($letters, $i + 1) : shift(@args) // '';
                    push @scripts, $value if $c eq 'e';
                    last;
                }
                next;
            }
            push @scripts, $a unless @scripts;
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

# Builtins that never read their input: after a reader, they leave what it
# left unread ({ read -r x; echo "$x"; }).
my %no_input = map { $_ => 1 } qw(echo printf test [ [[ true false : export local declare typeset
    readonly set unset shift cd return exit break continue let trap);

# What a list does with the input it is given, from its commands that take
# it ([what they quit early as, whether they may read]): the last that may
# read decides ({ read -r head; cat; } and { grep -q x && cat; } read all).
sub list_reader {
    my @readers = grep { $_->[1] } @_;
    return @readers ? $readers[-1][0] : undef;
}

# A compound command: a while or until loop quits early when a break,
# exit or return leaves it; the others as lists.
sub compound_reader {
    my ($compound) = @_;
    if ($compound->{type} =~ /^(while|until)$/) {
        return $compound->{quits} ? "a $compound->{type} loop left by $compound->{quits}" : undef;
    }
    return list_reader(@{ $compound->{commands} });
}

sub peek { substr($text, $at, $_[0] // 1) }

# A here-document's delimiter, its quotes and backslashes taken off.
sub delimiter {
    my $delimiter = '';
    while ($at < length $text) {
        my $c = peek;
        last if $c =~ /[\s;&|<>()]/;
        if ($c eq "\\") {
            $delimiter .= substr($text, $at + 1, 1);
            $at += 2;
        } elsif ($c eq "'") {
            my $end = index($text, "'", $at + 1);
            $end = length $text if $end < 0;
            $delimiter .= substr($text, $at + 1, $end - $at - 1);
            $at = $end + 1;
        } elsif ($c eq '"') {
            $at++;
            while ($at < length $text && peek ne '"') {
                $at++ if peek(2) =~ /^\\["\\\$`]$/;
                $delimiter .= peek;
                $at++;
            }
            $at++;
        } else {
            $delimiter .= $c;
            $at++;
        }
    }
    return $delimiter;
}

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
# command that follows a pipe and quits early. Returns what the list does
# with its input: whether it may read it, and what list_reader says.
sub commands {
    my ($terminator) = @_;
    my (@words, $word, $piped, $target, $start, $paren, $stdin, $subshell);
    $paren = 0;
    # The compound commands open here, innermost last, each with the
    # commands that take its input; the first is the list itself.
    my @compounds = ({ type => 'list', commands => [] });
    # A command, or a compound one at its end: after a pipe it is the
    # pipeline's reader; else, when first in its pipeline, it takes the
    # input of the compound around it.
    my $command = sub {
        my ($after_pipe, $from, $may_read, $what) = @_;
        if (!$after_pipe) {
            push @{ $compounds[-1]{commands} }, [$what, $may_read];
        } elsif (defined $what) {
            $what =~ s/\s+/ /g;
            push @found, "$file:$from: a pipeline into a reader that quits early ($what)";
        }
    };
    # In a case, from its "in" or a ;; to the ")": patterns, no commands.
    my $patterns = sub { $compounds[-1]{type} eq 'case' && $compounds[-1]{patterns} };
    my $end_command;
    my $end_word = sub {
        return unless defined $word;
        if ($target) { $target = 0 } else { push @words, $word }
        undef $word;
        $end_command->() if @words >= 3 && $words[-1] eq 'in' && $words[-3] eq 'case' && !$patterns->()
            || @words == 1 && $words[0] eq 'esac' && $patterns->();
    };
    $end_command = sub {
        $end_word->();
        my @w = @words;
        my $from = $start // $line;
        my ($redirected, $inner) = ($stdin, $subshell);
        ($stdin, $subshell) = (0, undef);
        # Reserved words, some opening or closing a compound command, and a
        # function's name before its body.
        my $function;
        while (@w) {
            my $reserved = $w[0];
            if ($reserved eq 'function' || @w > 1 && $w[1] eq '()' || $reserved =~ /^[^\s()=]+\(\)$/) {
                splice @w, 0, $reserved =~ /\(\)$/ ? 1 : 2;
                shift @w if @w && $w[0] eq '()';
                $function = 1;
            } elsif ($reserved =~ /^(!|time|then|else|elif|do)$/) {
                shift @w;
                shift @w if $reserved eq 'time' && @w && $w[0] eq '-p';
            } elsif ($reserved =~ /^(\{|if|while|until|for|select|case)$/) {
                push @compounds, { type => $reserved, after_pipe => $piped, from => $from, commands => [],
                    patterns => $reserved eq 'case', function => $function };
                $piped = 0;
                @w = $reserved =~ /^(for|select|case)$/ ? () : @w[1 .. $#w];
            } elsif ($reserved =~ /^(\}|done|fi|esac)$/ && @compounds > 1) {
                my $compound = pop @compounds;
                # A function's body runs where it is called, not here.
                @w = ();
                next if $compound->{function};
                my $may_read = $compound->{type} =~ /^(while|until)$/ || grep { $_->[1] } @{ $compound->{commands} };
                $command->($compound->{after_pipe}, $compound->{from}, $may_read && !$redirected, compound_reader($compound));
            } else {
                last;
            }
        }
        if (@w && $w[0] eq "\0subshell") {
            $command->($piped, $from, $inner->[0] && !$redirected, $inner->[1]);
        } elsif (@w) {
            my @named = @w;
            shift @named while @named && $named[0] =~ /^[A-Za-z_][A-Za-z0-9_]*=/;
            my $name = $named[0] // '';
            # break N leaves the Nth loop around it; exit and return all,
            # up to a function's body.
            my @around;
            for (reverse @compounds) { push @around, $_; last if $_->{function} }
            if ($name eq 'break') {
                my @loops = grep { $_->{type} =~ /^(while|until|for|select)$/ } @around;
                my $n = ($named[1] // '') =~ /^[1-9][0-9]*$/ ? $named[1] : 1;
                $loops[($n > @loops ? @loops : $n) - 1]{quits} //= 'break' if @loops;
            } elsif ($name =~ /^(exit|return)$/) {
                $_->{quits} //= $name for @around;
            }
            $command->($piped, $from, $name ne '' && !$no_input{$name} && !$redirected, early_reader(@w));
        }
        $piped = 0 if @words;
        @words = ();
        undef $start;
    };
    my $add = sub { $word //= ''; $word .= $_[0]; $start //= $line };
    # Whether the list may read its input, and what list_reader says.
    my $list = sub {
        my @commands = @{ $compounds[0]{commands} };
        return ((grep { $_->[1] } @commands) ? 1 : 0, list_reader(@commands));
    };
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
            $end_command->() unless $patterns->();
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
        } elsif (peek(3) eq '$((' || peek(2) eq '((' && !defined $word && !@words) {
            # Arithmetic: its << and < are no redirections.
            $add->(arithmetic());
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
        } elsif ($c =~ /[|(]/ && $patterns->()) {
            $at++;
            $end_word->();
        } elsif ($c eq ')' && $patterns->()) {
            $at++;
            $end_word->();
            ($compounds[-1]{patterns}, @words, $start) = (0);
        } elsif (peek(2) eq '()' && !defined $word) {
            # A function's name, then ().
            $at += 2;
            push @words, '()';
        } elsif ($c eq '(') {
            $at++;
            $end_command->();
            $subshell = [commands(')')];
            $add->("\0subshell");
        } elsif ($c eq ')' || $c eq '`') {
            $at++;
            $end_command->();
            return $list->() if defined $terminator && $c eq $terminator;
        } elsif ($c eq '|') {
            if (peek(2) eq '||') { $at += 2; $end_command->(); $piped = 0; next }
            $at += peek(2) eq '|&' ? 2 : 1;
            $end_command->();
            $piped = 1;
        } elsif ($c eq ';' || $c eq '&') {
            if (peek(2) eq '&>') { $at += 2; $end_word->(); $target = 1; next }
            my $ends_case = peek(2) =~ /^;[;&]$/;
            $at += peek(2) =~ /^(;;|&&)$/ ? 2 : 1;
            $end_command->();
            $piped = 0;
            $compounds[-1]{patterns} = 1 if $ends_case && $compounds[-1]{type} eq 'case';
        } elsif ($c eq '<' || $c eq '>') {
            # A redirection: its number and target are no words of the
            # command; a here-document's body is skipped.
            my $fd = defined $word && $word =~ /^[0-9]+$/ ? $word : undef;
            $word = undef if defined $fd;
            $end_word->();
            $stdin = 1 if $c eq '<' && ($fd // 0) == 0;
            if (peek(3) eq '<<<') { $at += 3 }
            elsif (peek(2) eq '<<') {
                $at += 2;
                my $tabs = peek eq '-' ? ($at++, 1) : 0;
                $at++ while peek =~ /[ \t]/;
                push @heredocs, [delimiter(), $tabs];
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
    return $list->();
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

# $(( )) or (( )), nested parentheses inside taken whole, with what $( )
# and backquotes inside run read as commands.
sub arithmetic {
    my $start = $at;
    my $depth = 0;
    while ($at < length $text) {
        my $c = peek;
        if (peek(2) eq '$(' && peek(3) ne '$((' || $c eq '`') {
            $at += $c eq '`' ? 1 : 2;
            commands($c eq '`' ? '`' : ')');
            next;
        }
        $line++ if $c eq "\n";
        $depth++ if $c eq '(';
        $at++;
        last if $c eq ')' && --$depth == 0;
    }
    return substr($text, $start, $at - $start);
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
