; Ein Bildschirmeditor: die Steuertasten in einer Tabelle aus Taste und
; Wort, in einer Schleife mit CP (HL) durchsucht und ueber EX DE,HL / JP (HL)
; angesprungen, mit 00h am Ende; die ESC-Folgen in einer Tabelle mit
; gezaehlter Laenge, ueber PUSH BC / RET angesprungen; die Optionen als
; Wort und Taste ueber IX, mit FFh am Ende, ueber eine gemeinsame
; JP-(HL)-Routine aufgerufen. Die Befehle der Kommandozeile als Tabelle
; mit einem Index, der mit ADD A,A verdoppelt wird, von 1 an gezaehlt.
TASTE   EQU 07FAh
OUTHEX  EQU 07EEh
        ORG 5000h
start:  LD SP,1900h
        CALL clear
        XOR A
        LD (mode),A
main:   CALL TASTE
        CP 1Bh
        JR Z,escape
        CP 20h
        JR C,control
        CALL putch
        JR main

; Steuertasten: Taste, Adresse; 00h beendet die Tabelle.
control:
        LD HL,ctltab
ct1:    LD C,A
        LD A,(HL)
        OR A
        JR Z,ct3
        CP C
        INC HL
        JR Z,ct2
        INC HL
        INC HL
        LD A,C
        JR ct1
ct2:    LD E,(HL)
        INC HL
        LD D,(HL)
        EX DE,HL
        CALL jumphl
        JR main
ct3:    CALL beep
        JR main

jumphl: JP (HL)

ctltab: DEFB 08h
        DEFW left
        DEFB 09h
        DEFW right
        DEFB 0Ah
        DEFW down
        DEFB 0Bh
        DEFW up
        DEFB 0Dh
        DEFW newline
        DEFB 0Ch
        DEFW clear
        DEFB 7Fh
        DEFW rubout
        DEFB 0

; ESC-Folgen: ESC und ein Buchstabe; die Tabelle hat nesc Eintraege.
escape: CALL TASTE
        LD HL,esctab
        LD B,nesc
es1:    CP (HL)
        INC HL
        JR Z,es2
        INC HL
        INC HL
        DJNZ es1
        CALL beep
        JP main
es2:    LD C,(HL)
        INC HL
        LD B,(HL)
        LD HL,main
        PUSH HL
        PUSH BC
        RET

esctab: DEFB 'S'
        DEFW save
        DEFB 'L'
        DEFW load
        DEFB 'F'
        DEFW find
        DEFB 'O'
        DEFW options
        DEFB 'K'
        DEFW command
nesc    EQU ($-esctab)/3

; Optionen: Wort, dann Taste; FFh beendet die Tabelle.
options:
        CALL TASTE
        LD C,A
        LD IX,opttab
op1:    LD A,(IX+2)
        CP 0FFh
        RET Z
        CP C
        JR Z,op2
        INC IX
        INC IX
        INC IX
        JR op1
op2:    LD L,(IX+0)
        LD H,(IX+1)
        JP jumphl

opttab: DEFW optins
        DEFB 'I'
        DEFW optwrap
        DEFB 'W'
        DEFW opttab8
        DEFB 'T'
        DEFB 0FFh

; Kommandos 1 bis 4, der Index mit ADD A,A verdoppelt.
command:
        CALL TASTE
        SUB '0'
        RET Z
        CP 5
        RET NC
        ADD A,A
        LD C,A
        LD B,0
        LD HL,cmdtab-2
        ADD HL,BC
        LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        JP (HL)

cmdtab: DEFW cmdtop,cmdend,cmdcut,cmdpaste

cmdtop: LD HL,0
        LD (cursor),HL
        CALL showpos
        RET
cmdend: LD HL,(textend)
        LD (cursor),HL
        CALL showpos
        RET
cmdcut: LD HL,(cursor)
        LD (mark),HL
        LD A,'X'
        JP putch
cmdpaste:
        LD HL,(mark)
        LD A,H
        OR L
        RET Z
        LD DE,(cursor)
        LD BC,16
        LDIR
        RET

left:   LD HL,(cursor)
        LD A,H
        OR L
        RET Z
        DEC HL
        LD (cursor),HL
        LD A,08h
        RST 10h
        RET
right:  LD HL,(cursor)
        INC HL
        LD (cursor),HL
        LD A,09h
        RST 10h
        RET
down:   LD HL,(cursor)
        LD DE,64
        ADD HL,DE
        LD (cursor),HL
        LD A,0Ah
        RST 10h
        RET
up:     LD HL,(cursor)
        LD DE,-64
        ADD HL,DE
        RET NC
        LD (cursor),HL
        LD A,0Bh
        RST 10h
        RET
newline:
        LD A,0Dh
        RST 10h
        LD HL,(cursor)
        LD A,L
        AND 0C0h
        LD L,A
        LD DE,64
        ADD HL,DE
        LD (cursor),HL
        RET
rubout: CALL left
        LD A,' '
        CALL putch
        JP left
clear:  LD A,0Ch
        RST 10h
        LD HL,0
        LD (cursor),HL
        RET
putch:  LD HL,(cursor)
        LD DE,textbuf
        ADD HL,DE
        LD (HL),A
        RST 10h
        LD HL,(cursor)
        INC HL
        LD (cursor),HL
        RET
beep:   LD A,07h
        RST 10h
        RET
showpos:
        LD A,(cursor+1)
        CALL OUTHEX
        LD A,(cursor)
        JP OUTHEX

save:   LD HL,textbuf
        LD B,0
sv1:    LD A,(HL)
        OUT (0),A
        INC HL
        DJNZ sv1
        RET
load:   LD HL,textbuf
        LD B,0
ld1:    IN A,(0)
        LD (HL),A
        INC HL
        DJNZ ld1
        RET
find:   CALL TASTE
        LD HL,textbuf
        LD BC,1024
        CPIR
        RET NZ
        DEC HL
        LD DE,textbuf
        OR A
        SBC HL,DE
        LD (cursor),HL
        RET
optins: LD A,(mode)
        XOR 1
        LD (mode),A
        RET
optwrap:
        LD A,(mode)
        XOR 2
        LD (mode),A
        RET
opttab8:
        LD A,(mode)
        XOR 4
        LD (mode),A
        RET

mode:   DEFB 0
cursor: DEFW 0
mark:   DEFW 0
textend:
        DEFW 0
textbuf:
        DEFS 32
        END
