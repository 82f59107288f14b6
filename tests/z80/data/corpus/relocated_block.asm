; Ein Programm, das einen Block an 4000h kopiert und dort startet; der
; Block ist fuer 4000h uebersetzt, die Zaehler vor LDIR sind keine Adressen.
REL     EQU 4000h-blk
        ORG 2000h
        JP move
        DEFB 0,9,'R',0Dh
move:   LD HL,blk
        LD DE,4000h
        LD BC,blkend-blk
        LDIR
        LD HL,2000h
        LD DE,2001h
        LD BC,0004h
        LD (HL),0
        LDIR
        JP 4000h
blk:    LD B,8
rloop:  LD A,B
        ADD A,'0'
        RST 10h
        DJNZ rloop
        CALL sub1+REL
        RET
sub1:   LD A,0Dh
        RST 10h
        RET
blkend:
        END
