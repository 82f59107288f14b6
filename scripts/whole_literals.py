#!/usr/bin/env python3
"""Keeps every text of the program one literal: escapes in narrow string literals are
three-digit octal escapes, so that no text is split in two to end a hex escape.

  scripts/whole_literals.py          rewrites the tracked C++ sources (make format)
  scripts/whole_literals.py --check  only names the files it would change (make format-check)
"""
import re, sys, subprocess

CHECK = '--check' in sys.argv[1:]

def convert_escapes(body):
    # body: the text between the quotes of one ordinary literal
    out = []; i = 0
    while i < len(body):
        c = body[i]
        if c == '\\' and i + 1 < len(body):
            n = body[i+1]
            if n == 'x':
                j = i + 2
                while j < len(body) and body[j] in '0123456789abcdefABCDEF': j += 1
                v = int(body[i+2:j], 16)
                assert v < 256, body
                out.append('\\%03o' % v); i = j; continue
            out.append(body[i:i+2]); i += 2; continue
        out.append(c); i += 1
    return ''.join(out)

def process(src):
    out = []; i = 0; n = len(src); changed = False
    while i < n:
        c = src[i]
        if src.startswith('//', i):
            j = src.find('\n', i); j = n if j < 0 else j
            out.append(src[i:j]); i = j; continue
        if src.startswith('/*', i):
            j = src.find('*/', i) + 2
            out.append(src[i:j]); i = j; continue
        if c == "'":
            # char literal (or digit separator): copy to closing quote
            if i > 0 and (src[i-1].isalnum()):  # digit separator like 1'000 or prefix u'x'
                pass
            j = i + 1
            while j < n and src[j] != "'":
                j += 2 if src[j] == '\\' else 1
            out.append(src[i:j+1]); i = j + 1; continue
        if c == '"':
            prefix_start = i
            # prefixed or raw literal?
            k = i - 1
            while k >= 0 and (src[k].isalnum() or src[k] == '_'): k -= 1
            prefix = src[k+1:i]
            if prefix.endswith('R'):
                end = src.find(')' + src[i+1:src.find('(', i)] + '"', i)
                j = end + len(src[i+1:src.find('(', i)]) + 2
                out.append(src[i:j]); i = j; continue
            pieces = []; j = i
            while True:
                # read one literal at j
                m = j + 1
                while src[m] != '"':
                    m += 2 if src[m] == '\\' else 1
                pieces.append(src[j+1:m]); j = m + 1
                # whitespace then another plain literal?
                w = j
                while w < n and src[w] in ' \t\r\n': w += 1
                if w < n and src[w] == '"' and not prefix:
                    gap = src[j:w]; j = w; pieces.append(('gap', gap)); continue
                break
            if prefix:
                out.append(src[i:j]); i = j; continue
            # merge pieces split only because of a hex escape
            lits = []; gaps = []
            for p in pieces:
                if isinstance(p, tuple): gaps.append(p[1])
                else: lits.append(p)
            merged = [convert_escapes(lits[0])]; keptgaps = []; last = lits[0]
            for g, nxt in zip(gaps, lits[1:]):
                if re.search(r'(\\x[0-9A-Fa-f]+|\\[0-7]{3})$', last) and not re.search(r'(?<!\\)(\\\\)*\\\\[0-7]{3}$', last):
                    merged[-1] = merged[-1] + convert_escapes(nxt)
                else:
                    merged.append(convert_escapes(nxt)); keptgaps.append(g)
                last = nxt
            text = '"' + merged[0] + '"'
            for g, m2 in zip(keptgaps, merged[1:]):
                text += g + '"' + m2 + '"'
            if text != src[i:j]: changed = True
            out.append(text); i = j; continue
        out.append(c); i += 1
    return ''.join(out), changed

files = subprocess.run(['git', 'ls-files', 'src', 'tests', 'bench', 'fuzz'], capture_output=True, text=True).stdout.split()
count = 0
for f in files:
    if not f.endswith(('.cpp', '.h')): continue
    try:
        s = open(f, encoding='utf-8').read()
    except UnicodeDecodeError:
        continue
    t, ch = process(s)
    if not ch: continue
    count += 1
    if CHECK:
        print(f'{f}: a string literal holds a \\x escape or a text split after an escape')
    else:
        open(f, 'w', encoding='utf-8').write(t)
if CHECK and count: sys.exit(1)
