; Ein Spiel als Zustandsmaschine: der Zustand ist eine Adresse in einer
; Zelle des RAM, die jeder Zustand neu setzt und die Hauptschleife mit
; LD HL,(zustand) / CALL (HL) anspringt; die Figuren stehen in einer
; Tabelle von Saetzen zu fuenf Bytes, deren letzte zwei die Routine der
; Figur sind, ueber IX in einer Schleife aufgerufen; die Ausgabe ist ueber
; den RST-10h-Vektor bei 1806h auf eine eigene Routine umgebogen; die
; Tasten gehen ueber eine Tabelle von Abstaenden zu einer Basis, mit
; Uebertrag ins H-Register.
TASTE   EQU 07FAh
STATE   EQU 1900h
SCORE   EQU 1902h
        ORG 3000h
        JP init
        DEFB 0,9,'S',0Dh
init:   LD SP,1A00h
        LD HL,myout
        LD (1806h),HL
        LD HL,title
        LD (STATE),HL
        XOR A
        LD (SCORE),A
loop:   LD HL,(STATE)
        CALL callhl
        LD IX,figures
        LD B,nfig
fl:     LD L,(IX+3)
        LD H,(IX+4)
        PUSH BC
        CALL callhl
        POP BC
        LD DE,5
        ADD IX,DE
        DJNZ fl
        JR loop

callhl: JP (HL)

; Zustaende
title:  RST 18h
        DEFB 0Ch
        DEFM "JAGD",0Dh+80h
        CALL TASTE
        CP ' '
        RET NZ
        LD HL,play
        LD (STATE),HL
        RET

play:   CALL TASTE
        SUB 'A'
        RET C
        CP 4
        RET NC
        LD HL,keyoff
        ADD A,L
        LD L,A
        JR NC,pl1
        INC H
pl1:    LD A,(HL)
        LD HL,keybase
        ADD A,L
        LD L,A
        JR NC,pl2
        INC H
pl2:    JP (HL)

over:   RST 18h
        DEFM "ENDE",0Dh+80h
        LD HL,title
        LD (STATE),HL
        RET

keyoff: DEFB kleft-keybase,kright-keybase,kfire-keybase,kquit-keybase
keybase:
kleft:  LD A,(figures+1)
        DEC A
        LD (figures+1),A
        RET
kright: LD A,(figures+1)
        INC A
        LD (figures+1),A
        RET
kfire:  LD A,(SCORE)
        INC A
        LD (SCORE),A
        LD A,'*'
        RST 10h
        RET
kquit:  LD HL,over
        LD (STATE),HL
        RET

; Figuren: Zeile, Spalte, Farbe, Routine
figures:
        DEFB 10,20,1
        DEFW fship
        DEFB 2,5,2
        DEFW falien
        DEFB 2,30,2
        DEFW falien
        DEFB 0,0,3
        DEFW fstar
nfig    EQU ($-figures)/5

fship:  LD A,(IX+1)
        CP 40
        RET C
        LD (IX+1),39
        RET
falien: LD A,(IX+0)
        INC A
        CP 24
        JR C,fa1
        XOR A
fa1:    LD (IX+0),A
        RET
fstar:  LD A,(SCORE)
        AND 7
        LD (IX+2),A
        RET

; Die Ausgabe des Programms: Zeichen in A ueber Port 8.
myout:  PUSH AF
mo1:    IN A,(9)
        AND 1
        JR Z,mo1
        POP AF
        OUT (8),A
        RET
        END
