; Ein Kommandomonitor: die Befehle in Tabellen aus Taste und Adresse, die
; ein gemeinsames Unterprogramm durchsucht (00h beendet sie; gefunden: Z
; und HL auf der Adresse). Die Befehle werden ueber LD C,(HL) / LD B,(HL) /
; PUSH BC / RET angesprungen, die ESC-Folgen ueber LD DE,Tabelle / EX DE,HL
; und eine gemeinsame JP-(HL)-Routine, die Zusatztasten aus einer gezaehlten
; Tabelle (DJNZ) ueber PUSH DE / PUSH HL / RET. Die Befehle sind lang und
; stehen hinter Puffern und Texten, die mit '$' oder gar nicht enden.
TASTE   EQU 07FAh
OUTHEX  EQU 07EEh
OUTCH   EQU 07F1h
        ORG 1000h
cold:   LD SP,1A00h
        LD HL,buffer
        LD B,40
clr:    LD (HL),0
        INC HL
        DJNZ clr
warm:   LD DE,prompt
        CALL prints
        CALL TASTE
        CP 1Bh
        JR Z,escape
        CP 20h
        JR C,extra
        LD HL,cmdtab
        CALL lookup
        JR NZ,what
        LD C,(HL)
        INC HL
        LD B,(HL)
        LD HL,warm
        PUSH HL
        PUSH BC
        RET
what:   LD DE,errtxt
        CALL prints
        JR warm

escape: CALL TASTE
        LD DE,esctab
        EX DE,HL
        CALL lookup
        JR NZ,warm
        LD E,(HL)
        INC HL
        LD D,(HL)
        EX DE,HL
        CALL callhl
        JR warm
callhl: JP (HL)

; Zusatztasten 01h..1Fh: genau nextra Eintraege.
extra:  LD HL,exttab
        LD B,nextra
ex1:    CP (HL)
        INC HL
        JR Z,ex2
        INC HL
        INC HL
        DJNZ ex1
        JR warm
ex2:    LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        LD DE,warm
        PUSH DE
        PUSH HL
        RET

; Sucht A in der Tabelle ab HL: Z und HL auf der Adresse, sonst NZ.
lookup: LD C,A
lk1:    LD A,(HL)
        OR A
        JR Z,lk2
        CP C
        INC HL
        RET Z
        INC HL
        INC HL
        JR lk1
lk2:    INC A
        RET

; Gibt den Text ab DE bis '$' aus.
prints: LD A,(DE)
        CP '$'
        RET Z
        CALL OUTCH
        INC DE
        JR prints

; Gibt B Zeichen ab HL aus.
printn: LD A,(HL)
        CALL OUTCH
        INC HL
        DJNZ printn
        RET

prompt: DEFM "*$"
errtxt: DEFM " ?",0Dh,"$"
cmdtab: DEFB 'D'
        DEFW cdump
        DEFB 'F'
        DEFW cfill
        DEFB 'M'
        DEFW cmodify
        DEFB 'S'
        DEFW csum
        DEFB 'T'
        DEFW ctext
        DEFB 'X'
        DEFW cregs
        DEFB 0
esctab: DEFB 'A'
        DEFW eauto
        DEFB 'C'
        DEFW eclear
        DEFB 0
exttab: DEFB 08h
        DEFW kleft
        DEFB 09h
        DEFW kright
        DEFB 0Dh
        DEFW kenter
nextra  EQU ($-exttab)/3

; D: 64 Bytes ab der Adresse im Puffer zeigen, acht je Zeile.
cdump:  LD HL,(buffer)
        LD C,8
cd1:    LD A,H
        CALL OUTHEX
        LD A,L
        CALL OUTHEX
        LD A,' '
        CALL OUTCH
        LD B,8
cd2:    LD A,(HL)
        CALL OUTHEX
        LD A,' '
        CALL OUTCH
        INC HL
        DJNZ cd2
        LD A,0Dh
        CALL OUTCH
        DEC C
        JR NZ,cd1
        LD (buffer),HL
        LD A,(count)
        INC A
        LD (count),A
        LD DE,dumptx
        CALL prints
        LD A,(count)
        CALL OUTHEX
        LD A,0Dh
        CALL OUTCH
        XOR A
        LD (flag),A
        LD HL,0
        LD (buffer+2),HL
        RET
dumptx: DEFM "Zeilen: $"
buffer: DEFS 40

; F: den Speicher von der Adresse im Puffer an mit dem Zeichen fuellen.
cfill:  CALL TASTE
        LD C,A
        LD HL,(buffer)
        LD DE,(buffer+2)
        LD A,D
        OR E
        JR Z,cf3
cf1:    LD (HL),C
        INC HL
        DEC DE
        LD A,D
        OR E
        JR NZ,cf1
cf3:    LD A,C
        CALL OUTHEX
        LD A,'='
        CALL OUTCH
        LD HL,(buffer)
        LD A,H
        CALL OUTHEX
        LD A,L
        CALL OUTHEX
        LD A,'-'
        CALL OUTCH
        LD HL,(buffer+2)
        LD A,H
        CALL OUTHEX
        LD A,L
        CALL OUTHEX
        LD A,0Dh
        CALL OUTCH
        LD A,1
        LD (flag),A
        LD HL,count
        INC (HL)
        RET
title:  DEFM "KOMMANDOMONITOR 1.2 "
count:  DEFB 0
flag:   DEFB 0

; M: Bytes aendern, bis eine Taste ausser 0-9, A-F kommt.
cmodify:
        LD HL,(buffer)
cm1:    LD A,H
        CALL OUTHEX
        LD A,L
        CALL OUTHEX
        LD A,' '
        CALL OUTCH
        LD A,(HL)
        CALL OUTHEX
        LD A,' '
        CALL OUTCH
        CALL TASTE
        SUB '0'
        JR C,cm3
        CP 10
        JR C,cm2
        SUB 7
        CP 10
        JR C,cm3
        CP 16
        JR NC,cm3
cm2:    RLCA
        RLCA
        RLCA
        RLCA
        LD (HL),A
        INC HL
        LD A,0Dh
        CALL OUTCH
        JR cm1
cm3:    LD (buffer),HL
        LD A,0Dh
        JP OUTCH

; S: die Summe der Bytes zwischen den beiden Adressen im Puffer.
csum:   LD HL,(buffer)
        LD DE,(buffer+2)
        LD BC,0
cs1:    LD A,(HL)
        ADD A,C
        LD C,A
        JR NC,cs2
        INC B
cs2:    INC HL
        LD A,H
        CP D
        JR NZ,cs1
        LD A,L
        CP E
        JR NZ,cs1
        LD A,B
        CALL OUTHEX
        LD A,C
        CALL OUTHEX
        LD A,0Dh
        JP OUTCH

; T: den Titel ausgeben, 20 Zeichen ohne Endezeichen.
ctext:  LD HL,title
        LD B,20
        CALL printn
        LD A,0Dh
        JP OUTCH

; X: die Register aus dem Puffer zeigen.
cregs:  LD HL,buffer+4
        LD B,6
cr1:    LD A,(HL)
        CALL OUTHEX
        INC HL
        DJNZ cr1
        LD A,0Dh
        JP OUTCH

; ESC A: automatische Zeilennummern ein; ESC C: Puffer loeschen.
eauto:  LD A,(flag)
        XOR 80h
        LD (flag),A
        RET
eclear: LD HL,buffer
        LD DE,buffer+1
        LD BC,39
        LD (HL),0
        LDIR
        RET

; Kursortasten und Enter.
kleft:  LD A,08h
        JP OUTCH
kright: LD A,09h
        JP OUTCH
kenter: LD A,0Dh
        CALL OUTCH
        LD A,0Ah
        JP OUTCH
        END
