#!/usr/bin/perl
# What the smokes read of a picture: the screen as xwd saved it (24 or 32
# bits a pixel), or a picture the headless driver saved (a BMP of 24 bits).
#   screen-pixels.pl bounds FILE   the bounds of all that is not black,
#                                  "X0 Y0 X1 Y1" inclusive, or "none"
#   screen-pixels.pl message FILE  "FACE INK": the pixels of a message's
#                                  face (236, 236, 236), and of black ink
#                                  inside the face's bounds
#   screen-pixels.pl compare SCREEN PICTURE
#                                  SCREEN against PICTURE shown in its
#                                  middle (SDL's centring) on black,
#                                  scaled by the largest whole multiple
#                                  that fits, nearest neighbour:
#                                  "0" when every pixel is the same, else
#                                  "N X0 Y0 X1 Y1", how many differ and
#                                  their bounds on SCREEN, inclusive
# A file that cannot be read as such a picture is an error (status 2).
use strict;
use warnings;

$SIG{__DIE__} = sub { print STDERR @_; exit 2 };
my ($what, @files) = @ARGV;
die "usage: screen-pixels.pl bounds|message FILE | compare SCREEN PICTURE\n"
    unless defined $what && @files == ($what eq 'compare' ? 2 : 1) && $what =~ /^(bounds|message|compare)$/;

# A picture as its width, height and rows, each row a string of four bytes
# a pixel: blue, green, red, 0 (unpack "V" gives 0xRRGGBB). Strings, not
# lists of numbers: a screen is three quarters of a million pixels, which
# perl compares whole rows at a time far faster.
sub load {
    my ($file) = @_;
    open my $in, '<:raw', $file or die "cannot read $file: $!\n";
    my $d = do { local $/; <$in> };
    die "$file is too short for a picture\n" if length $d < 100;
    my ($w, $h, @rows);
    if (substr($d, 0, 2) eq 'BM') {
        my $at = unpack('V', substr($d, 10, 4));
        my ($bw, $bh, undef, $bpp) = unpack('V l< v v', substr($d, 18, 12));
        die "$file: a BMP of $bpp bits a pixel\n" unless $bpp == 24;
        ($w, $h) = ($bw, abs $bh);
        my $line = int(($w * 3 + 3) / 4) * 4;
        die "$file: the BMP is cut short\n" if length $d < $at + $h * $line;
        for my $y (0 .. $h - 1) {
            # Rows are stored bottom up unless the height is negative.
            my $row = substr($d, $at + ($bh > 0 ? $h - 1 - $y : $y) * $line, 3 * $w);
            $row =~ s/(...)/$1\0/gs;
            $rows[$y] = $row;
        }
    } else {
        my @head = unpack('N25', $d);
        my ($size, $order, $bpp, $line, $colours) = @head[0, 7, 11, 12, 19];
        ($w, $h) = @head[4, 5];
        my $at = $size + 12 * $colours;
        die "$file: an xwd of $bpp bits a pixel\n" unless $bpp == 24 || $bpp == 32;
        die "$file: the xwd is cut short\n" if length $d < $at + $h * $line;
        my $bytes = $bpp / 8;
        my $mask = "\xFF\xFF\xFF\0" x $w;
        for my $y (0 .. $h - 1) {
            my $row = substr($d, $at + $y * $line, $bytes * $w);
            # Each pixel's bytes from the lowest: blue, green, red, or the
            # other way round.
            $row =~ s/(...)/$1\0/gs if $bytes == 3;
            $row = pack('N*', unpack('V*', $row)) if $order;
            $row = pack('V*', map { $_ >> 8 } unpack('V*', $row)) if $order && $bytes == 3;
            $rows[$y] = $row & $mask;
        }
    }
    die "$file: a picture of ${w}x$h\n" unless $w > 0 && $h > 0;
    return ($w, $h, \@rows);
}

# The bounds of the pixels that are not black: (count of rows with any,
# X0, Y0, X1, Y1).
sub drawn {
    my ($w, $h, $rows) = @_;
    my ($x0, $y0, $x1, $y1, $n) = ($w, $h, -1, -1, 0);
    for my $y (0 .. $h - 1) {
        my $row = $rows->[$y];
        next unless $row =~ /[^\0]/g;
        my $first = int((pos($row) - 1) / 4);
        $row =~ /[^\0]\0*\z/;
        my $last = int($-[0] / 4);
        $n++;
        $x0 = $first if $first < $x0;
        $x1 = $last if $last > $x1;
        $y0 = $y if $y < $y0;
        $y1 = $y;
    }
    return ($n, $x0, $y0, $x1, $y1);
}

if ($what eq 'bounds') {
    my ($n, @box) = drawn(load($files[0]));
    print $n ? "@box\n" : "none\n";
} elsif ($what eq 'message') {
    my ($w, $h, $rows) = load($files[0]);
    my ($face, $x0, $y0, $x1, $y1) = (0, $w, $h, -1, -1);
    for my $y (0 .. $h - 1) {
        my @p = unpack('V*', $rows->[$y]);
        for my $x (0 .. $w - 1) {
            next unless $p[$x] == 0xECECEC;
            $face++;
            $x0 = $x if $x < $x0;
            $x1 = $x if $x > $x1;
            $y0 = $y if $y < $y0;
            $y1 = $y if $y > $y1;
        }
    }
    my $ink = 0;
    for my $y ($y0 .. $y1) {
        my @p = unpack('V*', $rows->[$y]);
        $ink += grep { $_ == 0 } @p[$x0 .. $x1];
    }
    print "$face $ink\n";
} else {
    my ($sw, $sh, $screen) = load($files[0]);
    my ($pw, $ph, $picture) = load($files[1]);
    die "a screen of ${sw}x$sh cannot show a picture of ${pw}x$ph\n" if $sw < $pw || $sh < $ph;
    # The largest whole multiple that fits, each pixel a scale x scale block.
    my $scale = int($sw / $pw) < int($sh / $ph) ? int($sw / $pw) : int($sh / $ph);
    my ($left, $top) = (int(($sw - $pw * $scale) / 2), int(($sh - $ph * $scale) / 2));
    my @scaled = map { my $row = $_; $row =~ s/(....)/$1 x $scale/gse; $row } @$picture;
    my $black = "\0" x (4 * $sw);
    my ($n, $x0, $y0, $x1, $y1) = (0, $sw, $sh, -1, -1);
    for my $y (0 .. $sh - 1) {
        my $expected = $black;
        substr($expected, 4 * $left, 4 * $pw * $scale) = $scaled[int(($y - $top) / $scale)]
            if $y >= $top && $y < $top + $ph * $scale;
        next if $screen->[$y] eq $expected;
        my @diff = unpack('V*', $screen->[$y] ^ $expected);
        for my $x (grep { $diff[$_] } 0 .. $sw - 1) {
            $n++;
            $x0 = $x if $x < $x0;
            $x1 = $x if $x > $x1;
            $y0 = $y if $y < $y0;
            $y1 = $y;
        }
    }
    print $n ? "$n $x0 $y0 $x1 $y1\n" : "0\n";
}
