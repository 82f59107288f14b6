; Ein Monitor fuer den AC1 bei 0000h, im Stil des Originals: Restarts ueber
; eine Sprungleiste im Arbeitsspeicher, die beim Kaltstart aus dem ROM
; kopiert wird; Kommandos aus einer Tabelle von Buchstabe und Adresse; die
; festen Einspruenge des ROMs als Sprungleiste bei 07E8h.
RAMVEC  EQU 1802h
CURSOR  EQU 1800h
STACK   EQU 1856h
ARG1    EQU 185Bh
ARG2    EQU 185Dh
ARG3    EQU 185Fh
BUFFER  EQU 1860h
        ORG 0000h
rst00:  DI
        JP cold
        DEFB 0FFh,0FFh,0FFh,0FFh
rst08:  JP RAMVEC
        DEFB 0FFh,0FFh,0FFh,0FFh,0FFh
rst10:  JP RAMVEC+3
        DEFB 0FFh,0FFh,0FFh,0FFh,0FFh
rst18:  JP RAMVEC+6
        DEFB 0FFh,0FFh,0FFh,0FFh,0FFh
rst20:  JP RAMVEC+9
        DEFB 0FFh,0FFh,0FFh,0FFh,0FFh
rst28:  JP RAMVEC+12
        DEFB 0FFh,0FFh,0FFh,0FFh,0FFh
rst30:  JP RAMVEC+15
        DEFB 0FFh,0FFh,0FFh,0FFh,0FFh
rst38:  JP RAMVEC+18
version:
        DEFM "AC1-MONITOR V8"
        DEFB 0
        DEFS 66h-$,0FFh
nmi:    JP RAMVEC+21
; Die Sprungleiste, die nach 1802h kopiert wird.
jplist: JP getkey
        JP putch
        JP text
        JP error
        JP error
        JP error
        JP error
        JP warm
jplend:
cold:   LD SP,STACK
        LD HL,jplist
        LD DE,RAMVEC
        LD BC,jplend-jplist
        LDIR
        LD HL,pioinit
        LD B,4
pio:    LD C,(HL)
        INC HL
        LD A,(HL)
        INC HL
        OUT (C),A
        DJNZ pio
        LD HL,1000h
        LD (CURSOR),HL
        CALL cls
        RST 18h
        DEFB 0Ch
        DEFM "AC1-MONITO","R"+80h
warm:   LD SP,STACK
        CALL newline
        LD A,'#'
        RST 10h
        CALL inline
        LD A,(DE)
        LD HL,cmdtab
find:   CP (HL)
        INC HL
        JR Z,found
        INC HL
        INC HL
        BIT 7,(HL)
        JR Z,find
        CALL frame
        JR warm
found:  LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        PUSH HL
        INC DE
        CALL args
        LD HL,warm
        EX (SP),HL
        JP (HL)
pioinit:
        DEFB 06h,0CFh,06h,0FFh,07h,0CFh,07h,00h
cmdtab: DEFB 'D'
        DEFW dump
        DEFB 'M'
        DEFW modify
        DEFB 'J'
        DEFW jump
        DEFB 'F'
        DEFW fill
        DEFB 'T'
        DEFW transfer
        DEFB 'C'
        DEFW compare
        DEFB 'R'
        DEFW regs
        DEFB 0FFh
; Sucht einen Startrahmen 00h 09h Buchstabe 0Dh zum Kommando in A.
frame:  LD C,A
        LD HL,0800h
fsearch:
        LD A,(HL)
        INC HL
        OR A
        JR NZ,fnext
        LD A,(HL)
        CP 09h
        JR NZ,fnext
        INC HL
        LD A,(HL)
        CP C
        JR NZ,fnext
        INC HL
        LD A,(HL)
        CP 0Dh
        JR NZ,fnext
        INC HL
        JP (HL)
fnext:  LD A,H
        OR L
        JR NZ,fsearch
        JP error
args:   LD HL,0
        LD (ARG1),HL
        LD (ARG2),HL
        LD (ARG3),HL
        LD HL,ARG1
        LD B,3
aloop:  PUSH HL
        CALL inhex
        EX DE,HL
        EX (SP),HL
        LD (HL),E
        INC HL
        LD (HL),D
        INC HL
        POP DE
        DJNZ aloop
        RET
dump:   LD HL,(ARG1)
dline:  CALL newline
        CALL outhl
        LD B,8
dbyte:  LD A,' '
        RST 10h
        LD A,(HL)
        CALL outhex
        INC HL
        DJNZ dbyte
        LD DE,(ARG2)
        PUSH HL
        OR A
        SBC HL,DE
        POP HL
        JR C,dline
        RET
modify: LD HL,(ARG1)
mloop:  CALL newline
        CALL outhl
        LD A,' '
        RST 10h
        LD A,(HL)
        CALL outhex
        LD A,' '
        RST 10h
        PUSH HL
        CALL inline
        CALL inhex
        LD A,L
        POP HL
        JR C,mend
        LD (HL),A
        INC HL
        JR mloop
mend:   RET
jump:   LD HL,(ARG1)
        JP (HL)
fill:   LD HL,(ARG1)
        LD DE,(ARG2)
        LD A,(ARG3)
floop:  LD (HL),A
        PUSH HL
        OR A
        SBC HL,DE
        POP HL
        INC HL
        JR C,floop
        RET
transfer:
        LD HL,(ARG1)
        LD DE,(ARG2)
        LD BC,(ARG3)
        LDIR
        RET
compare:
        LD HL,(ARG1)
        LD DE,(ARG2)
        LD BC,(ARG3)
cloop:  LD A,(DE)
        CP (HL)
        CALL NZ,differs
        INC HL
        INC DE
        DEC BC
        LD A,B
        OR C
        JR NZ,cloop
        RET
differs:
        PUSH AF
        CALL newline
        CALL outhl
        POP AF
        JP outhex
regs:   CALL msg
        DEFM "SP=",0
        LD HL,0
        ADD HL,SP
        CALL outhl
        CALL msg
        DEFM " IX=",0
        PUSH IX
        POP HL
        CALL outhl
        RET
; Gibt den Text hinter dem Aufruf aus, bis zum Nullbyte.
msg:    POP HL
msgl:   LD A,(HL)
        INC HL
        OR A
        JR Z,msge
        RST 10h
        JR msgl
msge:   JP (HL)
; Der Text hinter RST 18h, bis zum Byte mit Bit 7.
text:   EX (SP),HL
textl:  LD A,(HL)
        INC HL
        PUSH AF
        AND 7Fh
        CALL putch
        POP AF
        OR A
        JP P,textl
        EX (SP),HL
        RET
error:  RST 18h
        DEFM " FEHLE","R"+80h
        JP warm
getkey: IN A,(04h)
        BIT 7,A
        JR Z,getkey
        AND 7Fh
        PUSH AF
gkrel:  IN A,(04h)
        BIT 7,A
        JR NZ,gkrel
        POP AF
        RET
taste:  CALL getkey
        CP 'a'
        RET C
        SUB 20h
        RET
putch:  PUSH HL
        PUSH AF
        LD HL,(CURSOR)
        CP 0Dh
        JR Z,pcr
        CP 0Ch
        JR Z,pcls
        LD (HL),A
        DEC HL
        JR pend
pcr:    LD A,L
        AND 0C0h
        LD L,A
        LD DE,0FFC0h
        ADD HL,DE
        JR pend
pcls:   CALL cls
        LD HL,17FFh
pend:   LD (CURSOR),HL
        POP AF
        POP HL
        RET
cls:    LD HL,1000h
        LD DE,1001h
        LD BC,07FFh
        LD (HL),' '
        LDIR
        RET
newline:
        LD A,0Dh
        RST 10h
        RET
outhl:  LD A,H
        CALL outhex
        LD A,L
outhex: PUSH AF
        RRCA
        RRCA
        RRCA
        RRCA
        CALL nibble
        POP AF
nibble: AND 0Fh
        ADD A,90h
        DAA
        ADC A,40h
        DAA
        RST 10h
        RET
inline: LD DE,BUFFER
        LD B,0
iloop:  RST 08h
        RST 10h
        CP 0Dh
        JR Z,iend
        LD (DE),A
        INC DE
        INC B
        JR iloop
iend:   XOR A
        LD (DE),A
        LD DE,BUFFER
        RET
inhex:  LD HL,0
ihl:    LD A,(DE)
        CP ' '
        INC DE
        JR Z,ihl
        DEC DE
        SCF
        OR A
        RET Z
ihdig:  LD A,(DE)
        SUB '0'
        RET C
        CP 10
        JR C,ihadd
        SUB 7
        CP 16
        CCF
        RET C
ihadd:  ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        ADD HL,HL
        OR L
        LD L,A
        INC DE
        JR ihdig
ms30:   PUSH BC
        LD BC,0900h
msl:    DEC BC
        LD A,B
        OR C
        JR NZ,msl
        POP BC
        RET
getco1: IN A,(04h)
        AND 7Fh
        RET
hilfe:  DEFM "D DUMP  M MODIFY  J JUMP  F FILL  T TRANSFER  C COMPARE"
        DEFB 0
        DEFS 07E8h-$,0FFh
romlist:
        JP cold
        JP ms30
        JP outhex
        JP outhl
        JP inline
        JP inhex
        JP taste
        JP getco1
        END
